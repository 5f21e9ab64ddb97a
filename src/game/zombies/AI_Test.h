#pragma once
// A bare walker without animation: slides towards the soldier along its own height and stops
// `stopDistance` short of him.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class AI_Test : public eng::Component {
 public:
  eng::Ref<eng::Transform> Target;
  eng::Vec2 TargetPos{0};
  float stopDistance = 1;
  float moveSpeed = 0.0001f;

  void onStart() override;
  void update() override;
};

}  // namespace game
