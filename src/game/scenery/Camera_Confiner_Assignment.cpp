/*
 * Finds the follow camera by tag on start and sets its confiner's shape from the tagged composite
 * collider; both references name the same follow camera.
 */
#include "game/scenery/Camera_Confiner_Assignment.h"

#include "engine/physics/composite_collider2d.h"
#include "engine/render/follow_camera.h"
#include "game/core/Roster.h"

namespace game {

void Camera_Confiner_Assignment::onStart() {
  followCamera = FindWithTag<eng::FollowCamera>(Tags::Follow_Camera);
  followConfiner = followCamera;
  eng::FollowCamera* fc = followConfiner.get();
  if (!fc) return;
  fc->confiner.boundingShape = FindWithTag<eng::CompositeCollider2D>(Tags::Camera_Bound);
}

}  // namespace game
