/*
 * Kicks the casing once, when it starts. One draw sets both the upward push and the one along the
 * casing, so the two are equally strong, while the spin has its own draw; without a rigid body
 * nothing happens.
 */
#include "game/weapons/CasingRandomForce.h"

#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void CasingRandomForce::onCreate() { rgb2D = getComponent<eng::Rigidbody2D>(); }

void CasingRandomForce::onStart() { ApplyForce(); }

void CasingRandomForce::ApplyForce() {
  eng::Rigidbody2D* body = rgb2D.get();
  if (!body) return;
  const float a = static_cast<float>(eng::randomRange(0, 50));
  const float t = static_cast<float>(eng::randomRange(0, 5));
  body->addForce(eng::Vec2(0, 1) * a, eng::ForceMode::Impulse);
  body->addForce(eng::Vec2(transform().right()) * a, eng::ForceMode::Impulse);
  body->addAngularImpulse(t);
}

}  // namespace game
