#pragma once
// The control scheme: 0 aim stick that fires past its marker, 1 tap/hold the screen to aim and fire
// with a safety toggle, 2 aim stick and a fire button. The choice is stored under "Control_Scheme";
// until one is stored the settings canvas asks for it. Choosing rearranges the HUD at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/Roster.h"

namespace eng {
class Button;
class Canvas;
class Image;
class OnScreenStick;
class Text;
class Transform;
}  // namespace eng

namespace game {

class Game_Settings : public eng::Component, public Shared<Game_Settings> {
 public:
  int control_scheme = 0;
  eng::Ref<eng::Canvas> canvas;
  std::vector<eng::Ref<eng::Image>> Scheme_0_Images, Scheme_1_Images, Scheme_2_Images;
  std::vector<eng::Ref<eng::Text>> TMP;
  eng::Ref<eng::Button> btn1, btn2, btn3;
  eng::Ref<eng::Transform> Walk_Stick;
  eng::Ref<eng::Transform> Safety;
  eng::Ref<eng::Transform> Default_Walk_Position, Default_Safety_Position;
  eng::Ref<eng::OnScreenStick> js;

  static constexpr const char* kScheme0 = "Control_Scheme Selected: Drag Joystick to Aim and Shoot";
  static constexpr const char* kScheme1 = "Control_Scheme Selected: Tap/Hold to Aim and Shoot with Safety Toggle";
  static constexpr const char* kScheme2 = "Control_Scheme Selected: Drag Joystick to Aim and Tap/Hold Button to Shoot";

  Game_Settings();
  void onStart() override;
  void onDestroy() override;

  void Set_Control_Scheme(int i);
  void ApplyInterface(int i);
  void enableCanvas();
  void disableCanvas();

  // The scheme in force: the shared instance's, or 0 while there is none.
  static int Scheme();

 private:
  void showScheme(int i);
};

}  // namespace game
