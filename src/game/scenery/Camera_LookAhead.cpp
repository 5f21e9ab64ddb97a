/*
 * Each update finds the target and the soldier above it, works out the offset wanted for the fixed
 * side or the facing, eases the current offset towards it and confines the resulting x to the
 * camera's areas. The references, offset and easing velocity persist between frames. Finding a new
 * target forgets the soldier and the placement, so the next offset is applied at once.
 */
#include "game/scenery/Camera_LookAhead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/physics_bridge.h"
#include "game/core/Roster.h"
#include "game/player/PlayerMovement.h"
#include "game/scenery/SmoothDamp.h"

namespace game {

bool Camera_LookAhead::find() {
  if (!target_) {
    eng::Object* t = FindWithTag(Tags::Camera_Follow);
    if (!t) return false;
    target_ = &t->transform();
    movement_ = {};
    placed_ = false;
  }
  if (!movement_) {
    // The soldier is the target's nearest ancestor that walks.
    for (eng::Transform* p = target_->parent(); p && !movement_; p = p->parent())
      movement_ = p->object()->getComponent<PlayerMovement>();
  }
  // update reads the parent's position, so a target without a parent counts as not found.
  return target_ && target_->parent();
}

float Camera_LookAhead::wantedOffset(bool facingRight, float halfWidth) const {
  const int side = dangerSide != 0 ? (dangerSide > 0 ? 1 : -1) : (facingRight ? 1 : -1);
  // Twice the half width is the full width: a half width of 10 and a share of 0.2 give 0.2 × 20 =
  // 4 units.
  return side * aheadShare * 2 * halfWidth;
}

void Camera_LookAhead::update() {
  if (!find()) return;
  eng::Engine& engine = object()->engine();
  eng::Camera* cam = eng::Camera::main(engine);
  if (!cam) return;
  const PlayerMovement* m = movement_.get();
  const float want = wantedOffset(m ? m->direction : true, cam->halfWidth());
  const float dt = engine.time().deltaTime;
  if (!placed_) {
    offset_ = want;
    velocity_ = eng::Vec3(0);
    placed_ = true;
  } else if (dt > 0) {
    offset_ = SmoothDamp(eng::Vec3(offset_, 0, 0), eng::Vec3(want, 0, 0), velocity_, turnSmoothing, dt).x;
  }
  eng::Transform& t = *target_;
  const eng::Vec3 soldier = t.parent()->position();
  float x = soldier.x + offset_;
  // Where the view can follow: the target never leaves the range the bounds let the view's
  // centre reach, so walking back from a wall is followed at once.
  areas_.clear();
  if (eng::Object* fo = FindWithTag(Tags::Follow_Camera))
    if (auto* fc = fo->getComponent<eng::FollowCamera>(); fc && fc->confiner.enabled)
      if (eng::Collider* shape = fc->confiner.boundingShape.get()) eng::colliderAreas(shape, areas_);
  if (!areas_.empty()) {
    const eng::Vec2 half(cam->halfWidth(), cam->halfHeight());
    // The confined x is not written back to offset_, so the bounds do not disturb the easing.
    x = eng::FollowCamera::confine(areas_, eng::Vec2(x, t.position().y), half).x;
  }
  eng::Vec3 p = t.position();
  if (std::fabs(p.x - x) > 1e-5f) t.setPosition(eng::Vec3(x, p.y, p.z));
}

}  // namespace game
