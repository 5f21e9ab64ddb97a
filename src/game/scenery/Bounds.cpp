/*
 * Looks up, once on start, the box collider on its own object and a camera controller found by
 * type.
 */
#include "game/scenery/Bounds.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/shape_colliders.h"
#include "game/scenery/CameraController.h"

namespace game {

void Bounds::onStart() {
  bounds = getComponent<eng::BoxCollider2D>();
  theCamera = object()->engine().findObjectOfType<CameraController>();
}

}  // namespace game
