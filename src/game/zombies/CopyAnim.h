#pragma once
// Turns one physics limb towards the matching bone of the animated skeleton every physics step,
// with a stiffness that hits lower and that recovers frame by frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class NoSelfCol;

class CopyAnim : public eng::Component {
 public:
  eng::Ref<NoSelfCol> NSC;
  eng::Ref<eng::Transform> target;
  float force = 500;
  float initialForce = 500;
  float targetRot = 0;
  eng::Ref<eng::Rigidbody2D> rb2d;
  bool resurrecting = false;
  bool dismembered = false;
  bool recover = false;

  void onStart() override;
  void fixedUpdate() override;
  void update() override;

  // The fastest a limb is turned, in degrees per second: what the clips ask of a bone (a walker's
  // bones turn at up to about 1,100 degrees a second, the runner's stride asks more: at 1,200 it
  // no longer keeps its feet).
  // A limb knocked off its pose comes back at this rate instead of a whole turn in one step, which
  // would sweep its far end through the street and the bodies around it.
  static constexpr float kMaxTurn = 1800.0f;

  // The angle a limb at `current` degrees reaches in one step of `dt` seconds when it turns
  // towards `target` degrees with stiffness `force`: the short way round, by the fraction
  // force * dt of the gap (clamped to 0..1), and by at most kMaxTurn * dt.
  static float StepAngle(float current, float target, float force, float dt);
};

}  // namespace game
