/*
 * Fires the companion's rifle. OnShoot is the entry point: it checks ammunition and rate of fire,
 * then runs the shot, the casing and the animation, and starts a reload when the magazine is
 * empty. Shoot casts a ray from weaponTip towards weaponRange, damages what carries a Hitpoint and
 * draws the trace. The trace, casings and hit marks are pooled copies: each is taken, placed,
 * activated and handed back to its pool after a set time, and an empty pool only skips the effect.
 * Flash and reload run as routines across frames.
 */
#include "game/zombies/CompanionAI_Shoot.h"

#include <span>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/weapons/CasingRandomForce.h"
#include "game/weapons/Hit_Effects_ObjectPooler.h"
#include "game/weapons/Object_Pooler_Medium_Caliber.h"
#include "game/weapons/Object_Pooling.h"
#include "game/weapons/Object_Pooling_2.h"
#include "game/weapons/ShotEffects.h"
#include "game/zombies/Hitpoint.h"

namespace game {

namespace {
eng::Vec3 at(eng::Vec2 p) { return eng::Vec3(p, 0); }
// Gives 0 or 180 degrees, so a sprite turned about x by it appears either upright or mirrored.
float coin() { return eng::randomRange(0, 2) == 0 ? 0.0f : 180.0f; }
}  // namespace

void CompanionAI_Shoot::onCreate() {
  if (eng::SpriteRenderer* f = muzzleFlashRend.get()) f->color = eng::Color(0, 0, 0, 0);
  CurrentAmmo = MaxAmmo;
  m_Anim = getComponent<eng::Animator>();
}

void CompanionAI_Shoot::OnShoot() {
  if (CurrentAmmo > 0) {
    // A rate of zero means no limit: each call with ammunition left fires.
    if (fireRate != 0) {
      const double now = eng::gameTime();
      // Due on the frame that reaches it: frame times summed in floating point fall a hair short
      // (twelve 1/60 s frames against 1/5 s), which would make every interval a frame longer.
      if (now + 1e-4 < timeFire) return;
      timeFire = now + 1.0 / fireRate;
    }
    Shoot();
    CurrentAmmo -= 1;
    casing();
    if (eng::Animator* a = m_Anim.get()) a->setTrigger("Shoot");
  }
  // Tested after the shot, so the round that empties the magazine starts the reload in the same
  // call. Later calls with no ammunition skip the firing block and are held here by isReloading.
  if (CurrentAmmo <= 0 && !isReloading) {
    if (eng::AudioSource* s = reload.get()) s->play();
    // Set here, not only inside the routine, so a second pull this frame starts no second reload.
    isReloading = true;
    startRoutine(Reload());
  }
}

void CompanionAI_Shoot::Shoot() {
  if (eng::AudioSource* s = fire.get()) s->play();
  const eng::Transform* tip = weaponTip.get();
  const eng::Transform* far = weaponRange.get();
  // Without both points no ray is cast, yet the sound and the flash still play and OnShoot still
  // spends the round.
  if (tip && far) ShootRay(eng::Vec2(tip->position()), eng::Vec2(far->position()));
  startRoutine(MuzzleFlash(kFlashSeconds));
}

void CompanionAI_Shoot::ShootRay(eng::Vec2 origin, eng::Vec2 toward) {
  eng::Vec2 dir = toward - origin;
  const float len = glm::length(dir);
  // If the two points coincide there is no direction to normalize, so the ray goes along +x.
  dir = len > 1e-6f ? dir / len : eng::Vec2(1, 0);
  const int n = eng::Physics2D::raycastNonAlloc(origin, dir, std::span<eng::RaycastHit2D>(hits_), range, WhatToHit);
  // penetrating_Power counts the extra hits after the first: 0 handles one, 2 handles three.
  // Entries skipped below use up a place as well, so with a power of 1 a plate in front leaves one
  // more hit for the limb behind it.
  for (int k = 0; k < n && k <= penetrating_Power; ++k) {
    const eng::RaycastHit2D& hit = hits_[static_cast<size_t>(k)];
    if (!hit.collider) continue;
    eng::log::info("Hit");
    eng::Object* o = hit.object;
    Hitpoint* hp = o ? o->getComponent<Hitpoint>() : nullptr;
    if (!hp) continue;  // plates, props and scenery stop the round all the same
    eng::log::info("Hit something with Health");
    hp->Damage(damage, hitForce);
    // The normal points out of the struck surface, so its negative pushes the limb inwards, along
    // with the force already passed to Damage.
    if (eng::Rigidbody2D* rb = o->getComponent<eng::Rigidbody2D>())
      rb->addForce(-hit.normal * hitForce, eng::ForceMode::Force);
    hitEffects(hit);
  }
  // The trace runs the full line: a round that passes through goes on.
  trace(origin, toward);
}

void CompanionAI_Shoot::trace(eng::Vec2 from, eng::Vec2 to) {
  ObjectPool* pool = nullptr;
  // takePooled reports through pool which pool the copy came from. The pointer is used only once a
  // copy has been returned, since it may still be null otherwise.
  eng::Object* t = takePooled<Object_Pooling>(pool);
  if (!t) return;
  if (const eng::Transform* far = weaponRange.get()) t->transform().setRotation(far->rotation());
  if (auto* line = t->getComponent<eng::LineRenderer>()) {
    line->setPositionCount(2);
    line->setPosition(0, at(from));
    line->setPosition(1, at(to));
    if (traceSortingOrder && line->sortingOrder != *traceSortingOrder) {
      // The current order is passed by value before the next line overwrites it. Swapping the two
      // would make the routine restore the override, and the pooled line would keep it for later
      // users.
      startRoutine(RestoreOrder(line, line->sortingOrder));
      line->sortingOrder = *traceSortingOrder;
    }
  }
  t->setActive(true);
  pool->ReleaseAfter(t, kTraceSeconds);
}

void CompanionAI_Shoot::casing() {
  const eng::Transform* ej = CasingEjector.get();
  ObjectPool* pool = nullptr;
  eng::Object* c = ej ? takePooled<Object_Pooler_Medium_Caliber>(pool) : nullptr;
  if (!c) return;
  c->transform().setPositionAndRotation(ej->position(), ej->rotation());
  c->setActive(true);
  if (auto* body = c->getComponent<eng::Rigidbody2D>()) {
    // A reused casing may still carry the motion of its last flight, so its velocities are cleared
    // before the new force is added.
    body->setKinematic(false);
    body->setVelocity(eng::Vec2(0));
    body->setAngularVelocity(0);
    // The world scale is used so that a mirrored parent counts too. Facing right, the casing flies
    // up and to the left.
    const bool right = transform().lossyScale().x >= 0;
    body->addForce(eng::Vec2(right ? -400.0f : 400.0f, 600.0f), eng::ForceMode::Force);
  }
  if (auto* kick = c->getComponent<CasingRandomForce>()) kick->ApplyForce();
  pool->ReleaseAfter(c, ShotEffects::kCasingSeconds);
}

void CompanionAI_Shoot::hitEffects(const eng::RaycastHit2D& hit) {
  // Turned as the weapon's marks are: Euler angles (hit x, hit y, 0), flipped about x at random.
  const eng::Vec3 euler(hit.point.x + coin(), hit.point.y, 0);
  ObjectPool* pool = nullptr;
  if (eng::Object* mark = takePooled<Object_Pooling_2>(pool)) {
    mark->transform().setPosition(at(hit.point));
    mark->transform().setEulerAngles(euler);
    // Parented to the struck object, the mark moves with it. Its sorting order is set one above
    // the limb's, for example 6 over 5, so that it is not hidden behind the limb.
    mark->setParent(hit.collider->object());
    if (auto* limb = hit.collider->object()->getComponent<eng::SpriteRenderer>())
      if (auto* sr = mark->getComponent<eng::SpriteRenderer>()) sr->sortingOrder = limb->sortingOrder + 1;
    mark->setActive(true);
    pool->ReleaseAfter(mark, ShotEffects::kWoundSeconds);
  }
  if (eng::Object* burst = takePooled<Hit_Effects_ObjectPooler>(pool)) {
    burst->transform().setPosition(at(hit.point));
    burst->transform().setEulerAngles(euler);
    burst->setActive(true);
    if (auto* ps = burst->getComponent<eng::ParticleSystem>()) ps->play();
    pool->ReleaseAfter(burst, ShotEffects::kHitSeconds);
  }
}

// Shows the flash sprite and its light, then hides both after the duration. The references are
// fetched again after the wait because either object may have been destroyed meanwhile.
eng::Routine CompanionAI_Shoot::MuzzleFlash(float duration) {
  if (eng::SpriteRenderer* f = muzzleFlashRend.get()) {
    f->color = eng::Color(1, 1, 1, 1);
    f->transform().setLocalEulerAngles(eng::Vec3(coin(), 0, 0));
  }
  if (eng::Object* l = MuzzleFlashLighting.get()) l->setActive(true);
  co_await eng::WaitSeconds(duration);
  if (eng::SpriteRenderer* f = muzzleFlashRend.get()) f->color = eng::Color(0, 0, 0, 0);
  if (eng::Object* l = MuzzleFlashLighting.get()) l->setActive(false);
}

// Waits as long as the trace stays out of its pool, then puts back the order the line had before
// the shot.
eng::Routine CompanionAI_Shoot::RestoreOrder(eng::Ref<eng::LineRenderer> line, int order) {
  co_await eng::WaitSeconds(kTraceSeconds);
  if (eng::LineRenderer* l = line.get()) l->sortingOrder = order;
}

eng::Routine CompanionAI_Shoot::Reload() {
  isReloading = true;
  eng::log::info("Reloading...");
  if (eng::Animator* a = m_Anim.get()) a->setTrigger("Reload");
  if (const eng::Transform* ej = MagazineEjector.get())
    if (MagazinePrefab) MagazinePrefab.instantiate(ej->position(), ej->rotation());
  // The magazine is refilled only after this wait. Until then CurrentAmmo stays at zero or below,
  // which is what keeps OnShoot from firing during the reload.
  co_await eng::WaitSeconds(reloadTime);
  isReloading = false;
  CurrentAmmo = MaxAmmo;
}

}  // namespace game
