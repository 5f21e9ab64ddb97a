/*
 * Turns the pointer's screen position into a world-space angle from this object, sets rotateObject
 * to that angle plus an offset, and flips this object's x scale when the angle crosses to the
 * other side; direction remembers the side between frames.
 */
#include "game/player/AimingRotation.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {

namespace {
bool inOpen(float v, float lo, float hi) { return v > lo && v < hi; }
}  // namespace

void AimingRotation::onStart() { direction = true; }

void AimingRotation::update() {
  eng::Camera* cam = eng::Camera::main(object()->engine());
  if (!cam) return;
  const eng::Vec3 pointer = cam->screenToWorld(object()->engine().subsystem<eng::Input>().mousePosition());
  eng::Vec2 d = eng::Vec2(pointer) - transform().position2();
  const float len = glm::length(d);
  // A pointer right on the object gives a zero vector instead of a division by almost nothing; the
  // angle is then 0, which changes no side.
  d = len > 0.00001f ? d / len : eng::Vec2(0);
  const float angle = std::atan2(d.y, d.x) * eng::kRad2Deg;
  rotationOffset = direction ? 60 : 120;
  if (eng::Object* o = rotateObject.get()) o->transform().setAngle(angle + static_cast<float>(rotationOffset));
  auto mirror = [this] {
    eng::Vec3 s = transform().localScale();
    transform().setLocalScale(eng::Vec3(-s.x, s.y, s.z));
  };
  // The ranges are open, so exactly 0, 100, -90 or 180 degrees keeps the present side. At 135
  // degrees direction turns false and the object mirrors once; the flag stops a second mirroring
  // next frame.
  if ((inOpen(angle, 0, 100) || inOpen(angle, -90, 0)) && !direction) {
    direction = true;
    mirror();
  }
  if ((inOpen(angle, 100, 180) || inOpen(angle, -180, -90)) && direction) {
    direction = false;
    mirror();
  }
}

}  // namespace game
