#pragma once
// Keeps its object under the pointer, at its own depth in front of the main camera.
#include "engine/core/component.h"

namespace game {

class MoveWithMouse : public eng::Component {
 public:
  void update() override;
};

}  // namespace game
