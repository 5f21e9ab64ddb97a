/*
 * Slides an object along x towards the object tagged "Player", which is looked up once at start,
 * when the speed is also drawn at random. Without that target it stays put.
 */
#include "game/zombies/AI_Test.h"

#include <glm/geometric.hpp>

#include "engine/core/core.h"

namespace game {

void AI_Test::onStart() {
  if (eng::Object* p = eng::findWithTag("Player")) Target = &p->transform();
  moveSpeed = eng::randomRange(1.08f, 8.9f);
}

void AI_Test::update() {
  eng::Transform* soldier = Target.get();
  if (!soldier) return;
  eng::Transform& self = transform();
  const eng::Vec3 me = self.position();
  const float sx = soldier->position().x;
  TargetPos = eng::Vec2(sx, me.y);
  eng::Vec2 here(me.x, me.y);
  eng::Vec2 gap = TargetPos - here;
  float len = glm::length(gap);
  if (len > stopDistance) {
    float step = moveSpeed * eng::deltaTime();
    // A step that would reach the target ends exactly on it, so a long frame cannot overshoot.
    eng::Vec2 next = len <= step ? TargetPos : here + gap / len * step;
    self.setPosition(eng::Vec3(next, 0));
  }
  const float x = self.position().x;
  if (x > sx) self.setLocalScale(eng::Vec3(-1, 1, 1));
  if (x < sx) self.setLocalScale(eng::Vec3(1, 1, 1));
}

}  // namespace game
