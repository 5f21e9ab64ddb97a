#pragma once
// A level exit: a trigger area that takes the soldier who walks into it to another scene by name,
// only while he walks out through it himself (walk input away from his spawn point).
// On arrival it moves the soldier (kept from the scene before) to this scene's spawn point and
// uncovers the screen; on exit it stores the balances and covers the screen while the next scene
// loads.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace eng {
struct AsyncLoad;
class Animator;
class Canvas;
class Collider;
}  // namespace eng

namespace game {

class Android_Controls;
class Dollars_Handler;
class PlayerInventory;
class UI_Transitions;

class Load_Level : public eng::Component {
 public:
  std::shared_ptr<eng::AsyncLoad> async;
  eng::Ref<Android_Controls> Android_controls;
  eng::Ref<eng::Object> Player;
  eng::Ref<game::Dollars_Handler> dollars_Handler;
  eng::Ref<eng::Animator> Player_Animator;
  eng::Ref<eng::Collider> Player_C2D;
  eng::Ref<PlayerInventory> Player_Inventory;
  eng::Ref<eng::Object> Transition_Vignette;
  eng::Ref<UI_Transitions> UI_transition;
  eng::Ref<eng::Transform> Player_Spawnpoint;
  eng::Ref<eng::Canvas> canvas;
  std::string What_Level_to_Load;
  eng::Scene scene;

  Load_Level();
  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(eng::Collider* other) override;
  void onTriggerStay(eng::Collider* other) override;

  void Load();

  // How far the walk stick must be pushed out through the exit for the soldier to leave.
  static constexpr float kWalkOut = 0.1f;

 private:
  bool walksOut(const eng::Object& soldier) const;
  void leaveIfWalkedOut(eng::Collider* other);
};

}  // namespace game
