#pragma once
// A label that shows the game's version.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace game {

class Application_Version : public eng::Component {
 public:
  eng::Ref<eng::Text> Text;

  void onStart() override;
};

}  // namespace game
