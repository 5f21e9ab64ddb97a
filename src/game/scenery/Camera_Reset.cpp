/*
 * Looks up the follow camera on creation, then on start points follow and lookAt at the tagged
 * target, unless either is already set.
 */
#include "game/scenery/Camera_Reset.h"

#include "engine/render/follow_camera.h"
#include "game/core/Roster.h"

namespace game {

void Camera_Reset::onCreate() { followCamera = FindWithTag<eng::FollowCamera>(Tags::Follow_Camera); }

void Camera_Reset::onStart() {
  eng::FollowCamera* fc = followCamera.get();
  if (!fc || fc->follow || fc->lookAt) return;
  eng::Object* target = FindWithTag(Tags::Camera_Follow);
  if (!target) return;
  fc->follow = &target->transform();
  fc->lookAt = &target->transform();
}

}  // namespace game
