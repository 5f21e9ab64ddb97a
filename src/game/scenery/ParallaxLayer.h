#pragma once
// One layer of an event-driven parallax background: moves by its factor of the camera's motion.
#include "engine/core/component.h"

namespace game {

class ParallaxLayer : public eng::Component {
 public:
  float parallaxFactor = 0;

  void Move(float delta);
};

}  // namespace game
