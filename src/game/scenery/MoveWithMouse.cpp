#include "game/scenery/MoveWithMouse.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {

void MoveWithMouse::update() {
  eng::Camera* cam = eng::Camera::main(object()->engine());
  auto* input = object()->engine().findSubsystem<eng::Input>();
  if (!cam || !input) return;
  // An orthographic view: the depth in front of the camera does not change the point.
  eng::Vec3 p = cam->screenToWorld(input->mousePosition());
  p.z = transform().position().z;
  transform().setPosition(p);
}

}  // namespace game
