#include "game/zombies/ZombiePatrol.h"

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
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
  this_objectTransform = &transform();
  Target_objectTransform = Target;
}

void ZombiePatrol::fixedUpdate() {
  eng::Animator* a = anim.get();
  if (moveSpeed <= 0) moveSpeed = 2;
  if (a) a->setFloat("WalkSpeed", 0.1f * moveSpeed);
  if (Limp_once_check) {
    moveSpeed = 2.5f;
    if (a) a->setFloat("WalkSpeed", 0.25f);
  }
  if (Limp_check) {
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
  if (!soldier) return;
  eng::Transform& self = transform();
  const eng::Vec3 sp = soldier->position();
  const eng::Vec3 me = self.position();
  dist = glm::distance(sp, me);
  TargetPos = eng::Vec2(sp.x, sp.y);
  eng::Vec2 here(me.x, me.y);
  eng::Vec2 gap = TargetPos - here;
  const float step = moveSpeed * eng::deltaTime();
  const float len = glm::length(gap);
  eng::Vec2 next = (len <= step || len == 0) ? TargetPos : here + gap / len * step;
  self.setPosition(eng::Vec3(next, 0));
  if (next.x > sp.x) {
    self.setLocalEulerAngles(eng::Vec3(0, 180, 0));
  } else if (next.x < sp.x) {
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
