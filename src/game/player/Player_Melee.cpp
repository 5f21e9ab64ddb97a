/*
 * Turns the knife's contacts with zombie limbs into effects and damage. Solid collisions go
 * straight to Knife(), while a trigger contact is first wrapped in a collision with a single
 * point, so both take the same path. The soldier's components are looked up once in onStart().
 */
#include "game/player/Player_Melee.h"

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/physics_types.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/player/Melee_Contact.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/zombies/Hitpoint.h"

namespace game {

void Player_Melee::onStart() {
  Player = FindWithTag(Tags::Player);
  eng::Object* soldier = Player.get();
  // Without a soldier the references stay empty; Knife() then still deals damage, but shows no
  // effects.
  if (!soldier) return;
  Player_pos = eng::Vec2(soldier->transform().position());
  Player_Animator = soldier->getComponent<eng::Animator>();
  Player_PickupManager = soldier->getComponent<PickupManager>();
  Player_input = soldier->getComponent<PlayerInput>();
  c_movement = soldier->getComponent<PlayerMovement>();
}

void Player_Melee::onTriggerEnter(eng::Collider* other) {
  // PlayerInput switches this collider off while a weapon is held, which is what keeps the knife
  // from cutting then.
  const eng::Collider* own = getComponent<eng::Collider>();
  // Only the knife's own edge cuts, and only limbs.
  if (!own || !own->isActiveAndEnabled() || !other || !other->getComponent<Hitpoint>()) return;
  eng::Collision c;
  c.object = other->object();
  c.collider = other;
  c.contacts.push_back(MeetingPoint(own, other));
  Knife(c);
}

void Player_Melee::Knife(const eng::Collision& collision) {
  Contact_Points.assign(collision.contacts.begin(), collision.contacts.end());
  EnemyHitpoint = collision.object ? collision.object->getComponent<Hitpoint>() : nullptr;
  Hitpoint* limb = EnemyHitpoint.get();
  // An end carries no points: it cuts nothing.
  if (!limb || Contact_Points.empty()) return;
  // The burst faces away from where he stands now, not where he stood when the knife was made.
  const eng::Object* soldier = Player.get();
  const eng::Vec2 origin = soldier ? eng::Vec2(soldier->transform().position()) : Player_pos;
  PickupManager* effects = Player_PickupManager.get();
  // Damage is dealt per point: two points at the default 25 make two Damage calls, 50 in all.
  for (const eng::Vec2& p : Contact_Points) {
    Contact_Point = p;
    if (effects) {
      effects->Slice_DestructionFX(p, &limb->transform());
      effects->Hit_Effect_Particle(p, origin);
    }
    limb->Damage(damage, KnockBack_Force);
  }
  eng::log::info("KNIFED!");
}

}  // namespace game
