#pragma once
// On each spent casing: a touch of the ground (tag "Platform") clinks through the shared casing
// sound player.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Sound_Casing;

class Casing_Sound : public eng::Component {
 public:
  eng::Ref<Sound_Casing> SC;

  void onCollisionEnter(const eng::Collision& c) override;
};

}  // namespace game
