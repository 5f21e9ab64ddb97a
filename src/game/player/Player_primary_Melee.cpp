/*
 * Deals the damage of a bladed weapon whose edge is a child object of it. Damage, force and the
 * live state of the edge come from the parent's PlayerShoot, so this component does nothing
 * without one. Trigger contacts are rebuilt as one-point collisions and pass through
 * onCollisionEnter(), which holds the checks.
 */
#include "game/player/Player_primary_Melee.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/particle_system.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/player/Melee_Contact.h"
#include "game/weapons/PlayerShoot.h"
#include "game/zombies/Hitpoint.h"

namespace game {

void Player_primary_Melee::onStart() {
  if (eng::Object* weapon = object()->parent()) ps = weapon->getComponent<PlayerShoot>();
  if (PlayerShoot* w = ps.get()) Player_PickupManager = w->Player_PickupManager;
  BloodParticleFX = FindWithTag<eng::ParticleSystem>(Tags::SplatParticle);
}

void Player_primary_Melee::onCollisionEnter(const eng::Collision& collision) {
  PlayerShoot* w = ps.get();
  // Only the weapon in hand cuts, while its swing has the edge live: a blade put on his back or
  // dropped mid-swing hurts nobody.
  const eng::Collider* edge = w ? w->Weapon_Collider.get() : nullptr;
  // PlayerInput::isNOTShooting disables this edge when the slash ends, so later contacts stop
  // here.
  if (!w || !w->isActiveAndEnabled() || !edge || !edge->enabled()) return;
  eng::log::info("Meleed");
  Hitpoint* limb = collision.object ? collision.object->getComponent<Hitpoint>() : nullptr;
  if (!limb) return;
  Contact_Points.assign(collision.contacts.begin(), collision.contacts.end());
  // Tried again at the hit, since the weapon may have had no PickupManager when onStart() copied
  // it.
  if (!Player_PickupManager) Player_PickupManager = w->Player_PickupManager;
  PickupManager* effects = Player_PickupManager.get();
  for (const eng::Vec2& p : Contact_Points) {
    if (effects) effects->Slice_DestructionFX(p, &collision.object->transform());
    limb->Damage(w->damage, w->hitForce);
  }
  eng::log::info("KNIFED!");
}

}  // namespace game

namespace game {

void Player_primary_Melee::onTriggerEnter(eng::Collider* other) {
  const PlayerShoot* w = ps.get();
  const eng::Collider* edge = w ? w->Weapon_Collider.get() : nullptr;
  // The edge is needed to work out the meeting point; whether it is live is left to
  // onCollisionEnter().
  if (!edge || !other || !other->getComponent<Hitpoint>()) return;
  eng::Collision c;
  c.object = other->object();
  c.collider = other;
  c.contacts.push_back(MeetingPoint(edge, other));
  onCollisionEnter(c);
}

}  // namespace game
