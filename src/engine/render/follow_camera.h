#pragma once
// A follow camera: it moves a camera towards its follow target (or its look-at target when it has
// no follow target) with damping, shakes it by a noise amplitude, and keeps the whole view inside
// a confining area. It runs after every frame's behaviours, so it sees the target's final pose.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

class Camera;
class Collider;

// The area the view must stay inside: the union of the bounding shape's boxes (a composite
// collider's shapes) and of the listed world rectangles. Empty: no confinement.
struct CameraConfiner {
  Ref<Collider> boundingShape;
  std::vector<Bounds2D> areas;
  bool enabled = true;
};

class FollowCamera : public Component {
 public:
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vec2 followOffset{0, 0};
  // Seconds to close most (95 %) of the gap to the target on each axis; 0 snaps.
  Vec2 damping{0.5f, 0.5f};
  CameraConfiner confiner;
  // Shake: 1 moves the view by up to about 0.1 world units; frequency scales its speed.
  float noiseAmplitude = 0;
  float noiseFrequency = 1;
  // When above 0, the driven camera takes this orthographic size.
  float orthographicSize = 0;
  // The camera it moves; empty: the camera on this object, else the main camera.
  Ref<Camera> camera;

  Camera* drivenCamera() const;
  // Puts the camera on its target at once (no damping), e.g. after a teleport.
  void snapToTarget();

  // The centre nearest to `centre` that keeps a view of half size `half` inside the union of the
  // areas (a view larger than an area is centred on it). Unchanged when there are no areas.
  static Vec2 confine(const std::vector<Bounds2D>& areas, const Vec2& centre, const Vec2& half);

  void lateUpdate() override;

 private:
  void place(float dt, bool snap);
  std::vector<Bounds2D> areaScratch_;
  Vec2 smoothed_{0, 0};
  bool hasPose_ = false;
  float noiseTime_ = 0;
};

}  // namespace eng
