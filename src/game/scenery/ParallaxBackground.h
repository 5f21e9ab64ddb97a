#pragma once
// Camera-delta scrolling: the layer moves by a fraction of the camera's motion on each axis and,
// when set to repeat, jumps back by whole texture sizes so it never runs out.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class ParallaxBackground : public eng::Component {
 public:
  eng::Vec2 parallaxEffectMultiplier{0.5f, 0.5f};
  bool infiniteHorizontal = false;
  bool infiniteVertical = false;
  eng::Ref<eng::Transform> cameraTransform;
  eng::Vec3 lastCameraPosition{0.0f};
  float textureUnitSizeX = 0;
  float textureUnitSizeY = 0;

  void onStart() override;
  void lateUpdate() override;
};

}  // namespace game
