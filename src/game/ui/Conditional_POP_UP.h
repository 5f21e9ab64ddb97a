#pragma once
// The shared question pop-up: a title, a message, a confirm button (btn_1) whose action the asking
// part binds, and a cancel button (btn_2) bound to NO.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/Roster.h"

namespace eng {
class Text;
class Canvas;
class Button;
}  // namespace eng

namespace game {

class Conditional_POP_UP : public eng::Component, public Shared<Conditional_POP_UP> {
 public:
  eng::Ref<eng::Text> Title;
  eng::Ref<eng::Text> Message;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::Button> btn_1;
  eng::Ref<eng::Button> btn_2;

  Conditional_POP_UP();
  void onStart() override;

  void enableCanvas();
  void NO();
};

}  // namespace game
