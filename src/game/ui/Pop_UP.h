#pragma once
// The shared message pop-up: any part writes Title and Message through SharedInstance and shows it;
// the OK button hides it. There is no queue: the last texts written are the ones shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/Roster.h"

namespace eng {
class Text;
class Canvas;
}  // namespace eng

namespace game {

class Pop_UP : public eng::Component, public Shared<Pop_UP> {
 public:
  eng::Ref<eng::Text> Title;
  eng::Ref<eng::Text> Message;
  eng::Ref<eng::Canvas> canvas;

  Pop_UP();
  void onStart() override;

  void enableCanvas();
  void OK();

  // Writes both texts and shows the pop-up; nothing when no pop-up has started yet.
  static void Show(const std::string& title, const std::string& message);
};

}  // namespace game
