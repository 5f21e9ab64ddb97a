#pragma once
// Critically damped smoothing towards a moving goal (no speed limit): the follow cameras and the
// interface follower ease in with it and never overshoot.
#include "engine/core/math.h"

namespace game {

// Moves `current` towards `target` over about `smoothTime` seconds; `velocity` carries the state
// from call to call.
eng::Vec3 SmoothDamp(const eng::Vec3& current, const eng::Vec3& target, eng::Vec3& velocity, float smoothTime,
                     float deltaTime);

// A target that moves more than `threshold` in one frame sets the look-ahead to `factor` units in
// its direction of travel; otherwise the look-ahead eases back towards zero by at most
// `returnSpeed` × dt. Shared by the camera controller and the interface follower.
eng::Vec3 LookAhead(const eng::Vec3& current, float dx, float threshold, float factor, float returnSpeed,
                    float deltaTime);

}  // namespace game
