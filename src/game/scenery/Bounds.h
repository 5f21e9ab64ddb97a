#pragma once
// Marks a box area for the camera controller.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class BoxCollider2D;
}

namespace game {

class CameraController;

class Bounds : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> bounds;
  eng::Ref<CameraController> theCamera;

  void onStart() override;
};

}  // namespace game
