/*
 * Moves a camera after its target each frame in a fixed order: pick the goal, damp towards it, add
 * shake, confine, then write the transforms. The damped position lives in smoothed_ between
 * frames, apart from the shaken view that is shown. The first frame and snapToTarget() skip the
 * damping.
 */
#include "engine/render/follow_camera.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/physics_bridge.h"

namespace eng {
namespace {

// Smooth noise in about -1..1: three incommensurate sines.
float noise(float t, float phase) {
  // The weights add up to 1, which bounds the sum.
  return 0.5f * std::sin(t + phase) + 0.3f * std::sin(2.31f * t + 1.7f * phase) +
         0.2f * std::sin(4.77f * t + 2.9f * phase);
}

constexpr float kNoiseUnit = 0.1f;      // world units of shake per unit of amplitude
constexpr float kNoiseSpeed = 2.0f * kPi * 8.0f;  // about 8 wobbles a second at frequency 1

}  // namespace

Camera* FollowCamera::drivenCamera() const {
  if (Camera* c = camera.get()) return c;
  if (Camera* c = getComponent<Camera>()) return c;
  return Camera::main(object()->engine());
}

Vec2 FollowCamera::confine(const std::vector<Bounds2D>& areas, const Vec2& centre, const Vec2& half) {
  if (areas.empty()) return centre;
  Vec2 best = centre;
  float bestD = std::numeric_limits<float>::max();
  for (const Bounds2D& a : areas) {
    // Shrinking the area by the half view leaves the centres whose view fits inside it.
    Vec2 lo = a.min + half, hi = a.max - half;
    for (int i = 0; i < 2; ++i)
      if (lo[i] > hi[i]) lo[i] = hi[i] = (a.min[i] + a.max[i]) * 0.5f;
    Vec2 c = glm::clamp(centre, lo, hi);
    Vec2 d = c - centre;
    float dd = glm::dot(d, d);
    // Strictly less, so the earlier area wins a tie.
    if (dd < bestD) {
      bestD = dd;
      best = c;
    }
  }
  return best;
}

void FollowCamera::snapToTarget() { place(0, true); }

void FollowCamera::lateUpdate() { place(object()->engine().time().deltaTime, !hasPose_); }

void FollowCamera::place(float dt, bool snap) {
  Camera* cam = drivenCamera();
  if (!cam) return;
  // Set before confining, which reads the camera's half width and height.
  if (orthographicSize > 0) cam->orthographicSize = orthographicSize;
  Transform* target = follow ? follow.get() : lookAt.get();
  // With no target, the goal is the last smoothed position, so the camera stays put.
  Vec2 goal = target ? target->position2() + followOffset : (hasPose_ ? smoothed_ : cam->transform().position2());

  if (snap || !hasPose_) {
    smoothed_ = goal;
  } else {
    for (int i = 0; i < 2; ++i) {
      // Exponential decay makes the result independent of frame rate: with damping 0.5, steps
      // adding up to 0.5 s close 1 - e^-3, about 95 % of the gap.
      float k = damping[i] > 0 ? 1.0f - std::exp(-3.0f * dt / damping[i]) : 1.0f;
      smoothed_[i] += (goal[i] - smoothed_[i]) * k;
    }
  }
  hasPose_ = true;

  // Shake goes into a copy, so it never feeds back into the damping.
  Vec2 view = smoothed_;
  if (noiseAmplitude != 0) {
    noiseTime_ += dt * kNoiseSpeed * noiseFrequency;
    view += Vec2(noise(noiseTime_, 0.0f), noise(noiseTime_, 4.1f)) * (noiseAmplitude * kNoiseUnit);
  }

  if (confiner.enabled) {
    areaScratch_.assign(confiner.areas.begin(), confiner.areas.end());
    if (Collider* shape = confiner.boundingShape.get()) colliderAreas(shape, areaScratch_);
    view = confine(areaScratch_, view, {cam->halfWidth(), cam->halfHeight()});
    // The smoothed state stays inside too, so leaving a wall does not lag behind it.
    smoothed_ = confine(areaScratch_, smoothed_, {cam->halfWidth(), cam->halfHeight()});
  }

  Transform& ct = cam->transform();
  ct.setPosition(Vec3(view, ct.position().z));
  if (&ct != &transform()) transform().setPosition(Vec3(view, transform().position().z));
}

}  // namespace eng
