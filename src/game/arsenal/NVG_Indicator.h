#pragma once
// The night-vision read-out on the HUD: "On" while night vision is on, "Off" otherwise.
#include "engine/core/core.h"

namespace eng {
class Text;
}

namespace game {

class NVG_Indicator : public eng::Component {
 public:
  eng::Ref<eng::Text> txt;

  void onCreate() override;
  void update() override;
};

}  // namespace game
