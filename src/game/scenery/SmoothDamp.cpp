/*
 * Two helpers without state of their own: SmoothDamp eases a position and keeps its progress in
 * the caller's velocity, while LookAhead jumps to a fixed lead or shrinks it. Each follower
 * therefore needs its own velocity.
 */
#include "game/scenery/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace game {

eng::Vec3 SmoothDamp(const eng::Vec3& current, const eng::Vec3& target, eng::Vec3& velocity, float smoothTime,
                     float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x without calling exp: x = 0.2 gives about 0.819.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const eng::Vec3 change = current - target;
  const eng::Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  eng::Vec3 out = target + (change + temp) * decay;
  // Never past the goal: the smoothing comes to rest on it.
  if (glm::dot(target - current, out - target) > 0) {
    out = target;
    // out equals target here, so the velocity becomes zero.
    velocity = (out - target) / deltaTime;
  }
  return out;
}

eng::Vec3 LookAhead(const eng::Vec3& current, float dx, float threshold, float factor, float returnSpeed,
                    float deltaTime) {
  if (std::fabs(dx) > threshold) return eng::Vec3(factor * (dx >= 0 ? 1.0f : -1.0f), 0, 0);
  const float step = returnSpeed * deltaTime;
  const float len = glm::length(current);
  // Landing on zero here also keeps the division below away from a zero length.
  if (len <= step || len <= 0) return eng::Vec3(0.0f);
  // A length of 3 with speed 0.5 and dt 0.02 shrinks to 2.99.
  return current - current / len * step;
}

}  // namespace game
