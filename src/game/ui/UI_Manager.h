#pragma once
// Moves the player between scenes and between the full-screen canvases. Seven switchable canvases,
// exactly one shown at a time; beside them the during-wave and after-wave canvases and the pop-up.
// It sits on the main camera (tag "MainCamera").
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
struct AsyncLoad;
class Camera;
class Canvas;
class FollowCamera;
class Image;
class LineRenderer;
}  // namespace eng

namespace game {

class Attachments;
class PickupManager;
class UI_Transitions;

class UI_Manager : public eng::Component {
 public:
  // Canvas indices of the switchable list.
  enum : int { MainMenu = 0, Settings = 1, Shop = 2, Inventory = 3, Controls = 4, Workshop = 5, Customization = 6 };

  std::shared_ptr<eng::AsyncLoad> async;
  eng::Ref<eng::Object> Transition_Vignette;
  eng::Ref<UI_Transitions> UI_transition;
  eng::Ref<eng::Camera> MainCamera;
  // Indexed as the switchable canvases are: an index whose canvas the scene lacks stays empty.
  std::vector<eng::Ref<eng::Canvas>> canvas;
  eng::Ref<eng::Canvas> Canvas_AfterWave;
  eng::Ref<eng::Canvas> Canvas_DuringWave;
  eng::Ref<eng::Canvas> POP_UP;
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Image> MENU_Weapon_Button;
  eng::Ref<eng::Image> MENU_Weapon2_Button;
  eng::Ref<eng::Image> MENU_KeyCode1_Sprite;
  eng::Ref<eng::Image> MENU_KeyCode2_Sprite;
  eng::Ref<PickupManager> PM;
  bool Workshop_isActivated = false;
  std::vector<eng::Ref<eng::Object>> Workshop_Buttons;
  eng::Ref<eng::LineRenderer> Workshop_Line;
  eng::Ref<eng::Transform> t1;
  eng::Ref<eng::Transform> t2;

  UI_Manager();
  void onCreate() override;
  void onStart() override;
  void update() override;

  void Activate_Canvas(int Canvas_id);
  void Activate_Settings_Canvas();
  void Activate_UI();
  void Deactivate_DuringUI();
  void Deactivate_UI();
  void Start_Load(int level);
  void Load(int What_Level_to_Load);
  void Activate_Workshop();
  void Disable_Workshop();

  // The switchable canvas shown now, -1 when none is.
  int shownCanvas() const;
  // The soldier carries at least one weapon.
  bool carriesWeapon() const;

  // The view while the workshop is open: half its height, and how far right of the weapon it is set.
  static constexpr float kWorkshopView = 0.62f;
  static constexpr float kWorkshopViewShift = 0.55f;

 private:
  void beginLoad(int level);
  Attachments* heldWorkshop() const;
  void closeIn(eng::Object* weapon);
  void standBack();
  struct View {
    eng::Ref<eng::Transform> follow;
    eng::Vec2 offset{0, 0};
    float size = 0;
  };
  View saved_;
  bool closedIn_ = false;
  eng::Ref<eng::FollowCamera> followCam_;
  eng::Ref<eng::Object> closedOn_;
};

}  // namespace game
