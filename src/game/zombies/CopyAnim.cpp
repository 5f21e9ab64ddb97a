/*
 * Each physics step turns the limb's rigidbody towards its bone's angle, and each frame adjusts
 * `force`, the stiffness of that turn. The force held at start is the level that recovery climbs
 * back to. Without an NSC body both steps do nothing.
 */
#include "game/zombies/CopyAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/zombies/NoSelfCol.h"

namespace game {

float CopyAnim::StepAngle(float current, float target, float force, float dt) {
  float t = std::clamp(force * dt, 0.0f, 1.0f);
  float diff = target - current;
  // From 350 to 10 the gap is -340, which wraps to 20, so the limb turns forward through 360. At
  // force 500 and dt 0.02 the fraction clamps to 1 and the limit is 36 degrees, giving 370.
  diff -= std::floor(diff / 360.0f) * 360.0f;  // 0..360
  if (diff > 180.0f) diff -= 360.0f;           // the short way round
  const float most = kMaxTurn * std::max(dt, 0.0f);
  return current + std::clamp(t * diff, -most, most);
}

void CopyAnim::onStart() {
  initialForce = force;
  rb2d = getComponent<eng::Rigidbody2D>();
}

void CopyAnim::fixedUpdate() {
  NoSelfCol* body = NSC.get();
  if (!body) return;
  if (!body->isActiveAndEnabled()) {
    eng::destroy(object());
    return;
  }
  eng::Transform* bone = target.get();
  eng::Rigidbody2D* rb = rb2d.get();
  if (!bone || !rb) return;
  float a = bone->angle();
  targetRot = a < 0 ? a + 360.0f : a;
  const float dt = eng::deltaTime();
  // The body's own push: tiny, it only keeps the walk from stalling on a seam of the ground.
  rb->addForce(eng::Vec2(dt, 0), eng::ForceMode::Force);
  if (force > 0) rb->moveRotation(StepAngle(rb->rotation(), targetRot, force, dt));
}

void CopyAnim::update() {
  NoSelfCol* body = NSC.get();
  if (!body) return;
  if (resurrecting && !body->dead && force < initialForce) force += 0.05f;
  if (recover && !body->dead) {
    if (force < initialForce) {
      force += 0.1f;
    } else {
      recover = false;
    }
  }
  // Comes after the recovery steps, so a dead body's limbs end the frame with no stiffness and
  // fixedUpdate stops turning them.
  if (body->dead) force = 0;
}

}  // namespace game
