#pragma once
// Draws the two ropes of a hanging prop between their end points while the prop is there.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class LineRenderer;
}

namespace game {

class Rope : public eng::Component {
 public:
  eng::Ref<eng::Object> Square;
  eng::Ref<eng::LineRenderer> line1;
  eng::Ref<eng::LineRenderer> line2;
  eng::Ref<eng::Transform> DJ1, DJ2, DJ3, DJ4;

  void update() override;
};

}  // namespace game
