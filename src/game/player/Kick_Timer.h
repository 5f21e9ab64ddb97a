#pragma once
// The kick read-out under the kick button: the kick layer's weight while a kick is up, else
// nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace game {

class Kick_Timer : public eng::Component {
 public:
  eng::Ref<eng::Text> txt;

  void onCreate() override;
  void update() override;
};

}  // namespace game
