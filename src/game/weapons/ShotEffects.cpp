// Each effect takes a free copy from its pool, places and activates it, and has the pool
// deactivate it again after the effect's time (see ShotEffects.h).
#include "game/weapons/ShotEffects.h"

#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/PickupManager.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/CasingRandomForce.h"
#include "game/weapons/Hit_Effects_ObjectPooler.h"
#include "game/weapons/MuzzleEffects_Object_Pooler.h"
#include "game/weapons/Object_Pooler_Hit_effect_non_wound.h"
#include "game/weapons/Object_Pooler_Large_Caliber.h"
#include "game/weapons/Object_Pooler_Medium_Caliber.h"
#include "game/weapons/Object_Pooler_Shell_Caliber.h"
#include "game/weapons/Object_Pooler_Small_Caliber.h"
#include "game/weapons/Object_Pooling.h"
#include "game/weapons/Object_Pooling_1.h"
#include "game/weapons/Object_Pooling_2.h"
#include "game/weapons/Object_Pooling_3.h"
#include "game/weapons/Object_Slice_Pooler.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {

eng::Vec3 at(eng::Vec2 p) { return eng::Vec3(p, 0); }

void play(eng::Object* o) {
  if (auto* ps = o->getComponent<eng::ParticleSystem>()) ps->play();
}

bool facingRight(const ShotEffects& effects) {
  const PickupManager* pm = effects.PM.get();
  const PlayerMovement* m = pm ? pm->Player_Movement.get() : nullptr;
  return !m || m->direction;
}

// A hit burst at the point, turned by where the round came from, played.
void placeHitEffect(const ShotEffects& effects, ObjectPool* pool, eng::Object* fx, eng::Vec2 Location,
                    eng::Vec2 Origin) {
  fx->transform().setPosition(at(Location));
  const float x = facingRight(effects) ? Location.x - Origin.x : 180.0f;
  fx->transform().setEulerAngles(eng::Vec3(x, Location.y, 0));
  fx->setActive(true);
  play(fx);
  pool->ReleaseAfter(fx, ShotEffects::kHitSeconds);
}

// A wound at the point, hung on the struck limb so it moves with it.
void attachWound(ObjectPool* pool, eng::Object* fx, eng::Vec2 Location, eng::Transform* limb) {
  fx->transform().setPosition(at(Location));
  if (limb) {
    fx->setParent(limb->object());
    // Drawn just over the limb it sticks to, so a wound on a far limb stays behind the body.
    if (auto* limbSprite = limb->object()->getComponent<eng::SpriteRenderer>())
      if (auto* wound = fx->getComponent<eng::SpriteRenderer>()) wound->sortingOrder = limbSprite->sortingOrder + 1;
  }
  fx->setActive(true);
  pool->ReleaseAfter(fx, ShotEffects::kWoundSeconds);
}

// A wound from the pool at the point, hung on the struck limb.
template <class Pool>
void wound(eng::Vec2 Location, eng::Transform* limb) {
  ObjectPool* pool = nullptr;
  if (eng::Object* fx = takePooled<Pool>(pool)) attachWound(pool, fx, Location, limb);
}

template <class Pool>
void spentCasing(ShotEffects& effects, eng::Vec2 Location, eng::Vec3 Scale) {
  ObjectPool* pool = nullptr;
  eng::Object* casing = takePooled<Pool>(pool);
  if (!casing) return;
  effects.Casing(casing, Location, Scale);
  if (auto* kick = casing->getComponent<CasingRandomForce>()) kick->ApplyForce();
}

}  // namespace

void ShotEffects::onCreate() { PM = getComponent<PickupManager>(); }

void ShotEffects::BulletLine(eng::Vec2 Location, eng::Vec2 Muzzle) {
  ObjectPool* pool = nullptr;
  eng::Object* tracer = takePooled<Object_Pooling>(pool);
  if (!tracer) return;
  const PickupManager* pm = PM.get();
  eng::Light2D* light = pm ? pm->light2D.get() : nullptr;
  if (auto* line = tracer->getComponent<eng::LineRenderer>()) {
    const PlayerShoot* shoot = pm ? pm->p_shoot.get() : nullptr;
    const eng::Transform* tip = shoot ? shoot->weaponTip.get() : nullptr;
    line->setPositionCount(2);
    line->setPosition(0, tip ? tip->position() : at(Muzzle));
    line->setPosition(1, at(Location));
  }
  if (eng::Transform* flash = pm ? pm->MuzzleFlash_Transform.get() : nullptr) flash->setPosition(at(Muzzle));
  if (light) light->setEnabled(true);
  tracer->setActive(true);
  // A frame later the tracer goes back and the light goes out (what MuzzleFlash does, without a
  // routine for every round).
  pool->ReleaseAfter(tracer, kTracerSeconds, light);
}

eng::Routine ShotEffects::MuzzleFlash(eng::Ref<eng::Object> Tracer) {
  co_await eng::WaitSeconds(kTracerSeconds);
  const PickupManager* pm = PM.get();
  if (eng::Light2D* light = pm ? pm->light2D.get() : nullptr) light->setEnabled(false);
  if (eng::Object* t = Tracer.get()) t->setActive(false);
}

void ShotEffects::Hit_Effect_Particle(eng::Vec2 Location, eng::Vec2 Origin) {
  ObjectPool* pool = nullptr;
  if (eng::Object* fx = takePooled<Hit_Effects_ObjectPooler>(pool)) placeHitEffect(*this, pool, fx, Location, Origin);
}

void ShotEffects::Hit_Effect_Particle_non_wound(eng::Vec2 Location, eng::Vec2 Origin) {
  ObjectPool* pool = nullptr;
  if (eng::Object* fx = takePooled<Object_Pooler_Hit_effect_non_wound>(pool))
    placeHitEffect(*this, pool, fx, Location, Origin);
}

void ShotEffects::MuzzleEffect(eng::Vec2 Location, eng::Vec2 /*Origin*/, eng::Vec2 /*Direction*/) {
  ObjectPool* pool = nullptr;
  eng::Object* fx = takePooled<MuzzleEffects_Object_Pooler>(pool);
  if (!fx) return;
  fx->transform().setPosition(at(Location));
  fx->transform().setEulerAngles(eng::Vec3(facingRight(*this) ? 180.0f : 0.0f, Location.y, 0));
  fx->setActive(true);
  play(fx);
  pool->ReleaseAfter(fx, kHitSeconds);
}

void ShotEffects::DestructionFX(eng::Vec2 Location, eng::Transform* Object) {
  wound<Object_Pooling_2>(Location, Object);
}
void ShotEffects::DestructionFX_small(eng::Vec2 Location, eng::Transform* Object) {
  wound<Object_Pooling_1>(Location, Object);
}
void ShotEffects::DestructionFX_big(eng::Vec2 Location, eng::Transform* Object) {
  wound<Object_Pooling_3>(Location, Object);
}
void ShotEffects::Slice_DestructionFX(eng::Vec2 Location, eng::Transform* Object) {
  wound<Object_Slice_Pooler>(Location, Object);
}

eng::Routine ShotEffects::DestructionFX_disable(float _duration, eng::Ref<eng::Object> DestructionFX) {
  co_await eng::WaitSeconds(_duration);
  if (eng::Object* fx = DestructionFX.get()) fx->setActive(false);
}

void ShotEffects::Casing(eng::Object* SpentCasing, eng::Vec2 Location, eng::Vec3 Scale) {
  auto* body = SpentCasing->getComponent<eng::Rigidbody2D>();
  SpentCasing->transform().setLocalScale(Scale);
  SpentCasing->setActive(true);
  if (body) {
    body->setKinematic(false);
    // A reused casing starts still, not with the speed it had when it went back to its pool.
    body->setVelocity(eng::Vec2(0));
    body->setAngularVelocity(0);
  }
  SpentCasing->transform().setPosition(at(Location));
  SpentCasing->transform().setEulerAngles(eng::Vec3(0, 0, static_cast<float>(eng::randomRange(-119, -69))));
  // Out backwards and up. The push goes to the body once it is in the world (after activation).
  if (body) body->addForce(eng::Vec2(facingRight(*this) ? -400.0f : 400.0f, 600.0f), eng::ForceMode::Force);
  // Back to its pool after a while; a casing from elsewhere gets a routine of its own.
  for (ObjectPool* pool : {static_cast<ObjectPool*>(Object_Pooler_Small_Caliber::SharedInstance.get()),
                           static_cast<ObjectPool*>(Object_Pooler_Medium_Caliber::SharedInstance.get()),
                           static_cast<ObjectPool*>(Object_Pooler_Large_Caliber::SharedInstance.get()),
                           static_cast<ObjectPool*>(Object_Pooler_Shell_Caliber::SharedInstance.get())})
    if (pool && pool->holds(SpentCasing)) return pool->ReleaseAfter(SpentCasing, kCasingSeconds);
  startRoutine(_SpentCasingDisable(kCasingSeconds, eng::Ref<eng::Object>(SpentCasing)));
}

void ShotEffects::small_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  spentCasing<Object_Pooler_Small_Caliber>(*this, Location, Scale);
}
void ShotEffects::medium_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  spentCasing<Object_Pooler_Medium_Caliber>(*this, Location, Scale);
}
void ShotEffects::large_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  spentCasing<Object_Pooler_Large_Caliber>(*this, Location, Scale);
}
void ShotEffects::shell_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  spentCasing<Object_Pooler_Shell_Caliber>(*this, Location, Scale);
}

eng::Routine ShotEffects::_SpentCasingDisable(float _duration, eng::Ref<eng::Object> SpentCasing) {
  co_await eng::WaitSeconds(_duration);
  if (eng::Object* c = SpentCasing.get()) c->setActive(false);
}

void ShotEffects::Hit_Indication(eng::Vec2 Location) {
  const PickupManager* pm = PM.get();
  eng::Object* indicator = pm ? pm->Hit_Indicator.get() : nullptr;
  eng::Transform* t = pm ? pm->indicator_transform.get() : nullptr;
  if (!indicator || !t || t->childCount() == 0) return;
  eng::Object* marker = t->child(0)->object();
  marker->setActive(true);
  t->setPosition(at(Location));
  startRoutine(DestructionFX_disable(kMarkerSeconds, eng::Ref<eng::Object>(marker)));
}

}  // namespace game
