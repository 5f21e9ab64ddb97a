/*
 * Smooths the camera towards a target plus a look-ahead, then clamps the position against a box.
 * onStart reads the box, the view's half extents and the starting depth, which update then relies
 * on. SetBounds swaps the box at run time, and the next update clamps to the new limits.
 */
#include "game/scenery/CameraController.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "game/scenery/SmoothDamp.h"

namespace game {

namespace {
// The lower end wins when the range is empty (a view wider than the box).
float clampLowWins(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

void CameraController::readBounds() {
  eng::BoxCollider2D* box = boundBox.get();
  // Without a box the limits read earlier stay in force.
  if (!box) return;
  // A box made this frame has not joined the physics world yet: its shape is built first.
  object()->engine().subsystem<eng::PhysicsWorld>().syncTransforms();
  eng::Bounds2D b = box->bounds();
  minBounds = eng::Vec3(b.min, 0);
  maxBounds = eng::Vec3(b.max, 0);
}

void CameraController::SetBounds(eng::BoxCollider2D* newBounds) {
  boundBox = newBounds;
  readBounds();
}

void CameraController::onStart() {
  readBounds();
  if (!theCamera) theCamera = getComponent<eng::Camera>();
  if (eng::Camera* cam = theCamera.get()) {
    halfHeight = cam->orthographicSize;
    halfWidth = halfHeight * static_cast<float>(cam->pixelWidth()) / static_cast<float>(cam->pixelHeight());
  }
  if (eng::Transform* t = target.get()) {
    m_LastTargetPosition = t->position();
    // A camera at z -10 and a target at z 0 give an offset of -10, which update adds back to the
    // goal.
    m_OffsetZ = transform().position().z - m_LastTargetPosition.z;
  }
  object()->setParent(nullptr, true);
}

void CameraController::update() {
  eng::Transform* t = target.get();
  if (!t) return;
  const float dt = eng::deltaTime();
  const eng::Vec3 targetPos = t->position();
  // This is distance per frame, not speed: at 60 frames a second a threshold of 0.1 means 6 units
  // a second.
  const float dx = targetPos.x - m_LastTargetPosition.x;
  m_LookAheadPos = LookAhead(m_LookAheadPos, dx, lookAheadMoveThreshold, lookAheadFactor, lookAheadReturnSpeed, dt);
  const eng::Vec3 goal = targetPos + m_LookAheadPos + eng::Vec3(0, 0, m_OffsetZ);
  eng::Vec3 p = SmoothDamp(transform().position(), goal, m_CurrentVelocity, damping, dt);
  m_LastTargetPosition = targetPos;
  // With a box from 0 to 10 and a half width of 8 the limits are 8 and 2; the low end wins and x
  // becomes 8.
  p.x = clampLowWins(p.x, minBounds.x + halfWidth, maxBounds.x - halfWidth);
  p.y = clampLowWins(p.y, minBounds.y + halfHeight, maxBounds.y - halfHeight);
  transform().setPosition(p);
}

}  // namespace game
