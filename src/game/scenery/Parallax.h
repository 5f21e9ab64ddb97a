#pragma once
// Endless tiling by camera fraction: the layer moves with `parallexEffect` of the camera's motion
// (0 fixed in the world, 1 moving with the camera) and steps its tile origin by one sprite width
// whenever the camera has passed the tile.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Parallax : public eng::Component {
 public:
  float length = 0;
  float startpos = 0;
  eng::Ref<eng::Object> cam;
  float parallexEffect = 0;

  void onStart() override;
  void update() override;
};

}  // namespace game
