#pragma once
// A splat where the pointer goes down on a collider, with a burst of blood there: tinted into the
// background on colliders tagged "BG", in front elsewhere. Kept under `splatHolder`. For the
// engine's showcase scene only: in play every tap is a control.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class SplatRaycaster : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> splatParticles;
  eng::Template splatPrefab;
  eng::Ref<eng::Transform> splatHolder;

  void update() override;
  // Stamps a splat under the pointer.
  void CastRay();
  // The same at a world point; false when no collider lies there.
  bool StampAt(eng::Vec2 world);

 private:
  int fingersBefore_ = 0;
};

}  // namespace game
