#pragma once
// An event-driven parallax background: listens to the camera's sideways motion and moves each of
// its child layers by that layer's factor.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ParallaxCamera;
class ParallaxLayer;

class ParallaxBackground_Default : public eng::Component {
 public:
  eng::Ref<ParallaxCamera> parallaxCamera;
  std::vector<eng::Ref<ParallaxLayer>> parallaxLayers;

  void onStart() override;
  void onDestroy() override;
  void Move(float delta);

 private:
  void SetLayers();
  int subscription_ = 0;
};

}  // namespace game
