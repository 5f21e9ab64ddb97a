/*
 * Carries a grenade from the pulled pin to its return for reuse. PullPin arms the fuse that update
 * burns down; explode then plays the effects, freezes the body and starts Reset, which finishes
 * the job after a wait. Particle hits arrive separately through onParticleCollision, which deals
 * the damage without looking at the fuse. onCreate has to run first, since it gathers the parts
 * and the pin and lever positions that Reset restores.
 */
#include "game/weapons/Grenade.h"

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/Props_Hitpoint.h"

namespace game {

Grenade::Grenade() { collisionEvents.reserve(64); }

void Grenade::Still(eng::Rigidbody2D* rb) {
  if (!rb) return;
  rb->setKinematic(true);
  rb->setVelocity(eng::Vec2(0));
  rb->setAngularVelocity(0);
}

void Grenade::onCreate() {
  PM = FindWithTag<PickupManager>(Tags::Player);
  if (eng::Object* g = Grenade_Object.get()) {
    rgdb2D = g->getComponent<eng::Rigidbody2D>();
    C2D = g->getComponent<eng::Collider>();
    SPR = g->getComponent<eng::SpriteRenderer>();
    AS = g->getComponent<eng::AudioSource>();
  }
  if (eng::Object* p = Pin.get()) {
    RGDB2D_PIN = p->getComponent<eng::Rigidbody2D>();
    pin_initial_Pos = eng::Vec2(p->transform().position());
  }
  if (eng::Object* s = Safety.get()) {
    RGDB2D_Safety = s->getComponent<eng::Rigidbody2D>();
    safety_initial_Pos = eng::Vec2(s->transform().position());
  }
  if (!MainPS) MainPS = getComponent<eng::ParticleSystem>();
  Timer = InitialTimer;
}

void Grenade::PullPin() {
  safety_Pin = false;
  pinFrame_ = object()->engine().time().frameCount;
}

void Grenade::update() {
  if (safety_Pin) return;
  if (object()->engine().time().frameCount == pinFrame_) return;
  Timer -= kFuseStep;
  if (Timer <= 0) explode();
}

void Grenade::explode() {
  if (eng::ParticleSystem* ps = PS.get()) ps->play();
  // PS and MainPS may be the same system; the comparison keeps it from being started twice.
  if (eng::ParticleSystem* main = MainPS.get(); main && main != PS.get()) main->play(false);
  if (eng::AudioSource* a = AS.get()) a->play();
  // With the pin back in, update returns at once, so the blast cannot repeat on the next frame.
  safety_Pin = true;
  Timer = InitialTimer;
  Still(rgdb2D.get());
  if (eng::Collider* c = C2D.get()) c->setEnabled(false);
  if (eng::SpriteRenderer* sr = SPR.get()) sr->setEnabled(false);
  startRoutine(Reset());
}

eng::Routine Grenade::Reset() {
  co_await eng::WaitSeconds(kBackToPoolSeconds);
  if (eng::Object* g = Grenade_Object.get()) g->setActive(false);
  // Both are stopped before they are moved, so leftover speed cannot carry them off the restored
  // spot.
  Still(RGDB2D_PIN.get());
  Still(RGDB2D_Safety.get());
  if (eng::Object* p = Pin.get()) p->transform().setPosition(eng::Vec3(pin_initial_Pos, 0));
  if (eng::Object* s = Safety.get()) s->transform().setPosition(eng::Vec3(safety_initial_Pos, 0));
}

void Grenade::onParticleCollision(const eng::ParticleCollision& event) {
  eng::Object* other = event.other;
  if (!other) return;
  if (other->compareTag(Tags::Enemy)) {
    Hitpoint* limb = other->getComponent<Hitpoint>();
    if (!limb) return;
    limb->Damage(damage, 0);
    limb->Grenade_KnocK_Back(hitforce, &transform());
    eng::ParticleSystem* main = MainPS.get();
    PickupManager* effects = PM.get();
    // Damage and push are already dealt by now; a missing particle system or PickupManager costs
    // only the destruction effects.
    if (!main || !effects) return;
    main->getCollisionEvents(other, collisionEvents);
    for (const eng::ParticleCollision& e : collisionEvents)
      effects->DestructionFX_big(eng::Vec2(e.intersection), &other->transform());
  } else if (other->compareTag(Tags::Prop)) {
    eng::log::info("Props_HIT!!");
    if (Props_Hitpoint* prop = other->getComponent<Props_Hitpoint>()) prop->Damage(damage, hitforce);
  }
}

}  // namespace game
