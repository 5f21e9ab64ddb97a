#include "game/zombies/ZombiePatrol.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Zombie_Health.h"

namespace game {

ZombiePatrol::ZombiePatrol() { expose("Limp", [this] { Limp(); }); }

void ZombiePatrol::onStart() {
  anim = getComponent<eng::Animator>();
  if (eng::Animator* a = anim.get()) {
    a->setLayerWeight(1, 0);
    a->setBool("walking", true);
  }
  if (Zombie_Health* h = this_Object_Health.get()) enemyManager = h->EnemyManager;
  if (game::EnemyManager* em = enemyManager.get()) Target = em->Player_Transform;
  moveSpeed = eng::randomRange(minMoveSpeed, maxMoveSpeed);
  body_ = getComponent<eng::Rigidbody2D>();
  this_objectTransform = &transform();
  Target_objectTransform = Target;
}

float ZombiePatrol::LimpSpeed(float ownSpeed) { return std::min(kLimpSpeed, kLimpFactor * ownSpeed); }

void ZombiePatrol::walk(float vx) {
  // Only the walk is ours: falling, and being shoved, are the physics'.
  if (eng::Rigidbody2D* rb = body_.get()) {
    rb->setVelocity(eng::Vec2(vx, rb->velocity().y));
  } else if (vx != 0) {
    eng::Vec3 p = transform().position();
    transform().setPosition(eng::Vec3(p.x + vx * eng::deltaTime(), p.y, 0));
  }
}

void ZombiePatrol::onDisable() { walk(0); }

void ZombiePatrol::fixedUpdate() {
  eng::Animator* a = anim.get();
  if (moveSpeed <= 0) moveSpeed = 2;
  if (!Limp_once_check) ownSpeed_ = moveSpeed;
  if (a) a->setFloat("WalkSpeed", 0.1f * moveSpeed);
  if (Limp_once_check) {
    // A limp slows it for good: the slow pace is a ceiling, never a rise over its own pace.
    moveSpeed = LimpSpeed(ownSpeed_);
    if (a) a->setFloat("WalkSpeed", 0.1f * moveSpeed);
  }
  if (Limp_check) {
    walk(0);
    invoke("Limp", Recovery_Duration);
    Target.reset();
    if (a) {
      a->setLayerWeight(1, 0);
      a->setLayerWeight(2, 1);
      a->setBool("Limp", true);
      a->setBool("walking", false);
    }
    Limp_once_check = true;
    return;
  }
  eng::Transform* soldier = Target.get();
  if (!soldier) {
    walk(0);
    return;
  }
  eng::Transform& self = transform();
  const eng::Vec3 sp = soldier->position();
  const eng::Vec3 me = self.position();
  dist = glm::distance(sp, me);
  TargetPos = eng::Vec2(sp.x, sp.y);
  // Along the street to arm's reach of him, at most moveSpeed: its feet stay on the ground when he
  // stands higher, and it presses on him only as hard as its weight does, never through him.
  const float side = sp.x >= me.x ? 1.0f : -1.0f;
  const float to = TargetPos.x - side * kReach - me.x;
  const float dt = eng::deltaTime();
  float vx = dt > 0 ? to / dt : 0;
  if (to * side < 0) vx = 0;  // within reach: it stands and pins him
  walk(std::clamp(vx, -moveSpeed, moveSpeed));
  if (me.x > sp.x) {
    self.setLocalEulerAngles(eng::Vec3(0, 180, 0));
  } else if (me.x < sp.x) {
    self.setLocalRotation(eng::Quat(1, 0, 0, 0));
  }
  if (dist < 1 && pin < 1) pin += 0.01f;
  if (dist >= 1 && pin > 0) pin -= 0.01f;
  if (a) a->setFloat("Pin", pin);
}

void ZombiePatrol::Limp() {
  Limp_check = false;
  eng::Animator* a = anim.get();
  if (a) a->setBool("Limp", false);
  if (game::EnemyManager* em = enemyManager.get()) Target = em->Player_Transform;
  if (a) a->setBool("walking", true);
}

}  // namespace game
