#pragma once
// The on-screen buttons as plain flags: each HUD button calls a pair of handlers (down, up) that set
// or clear one flag, and the soldier's behaviours read the flags every frame. The kick button also
// runs a short timer: held, it kicks for 0.1 s and then rests for 1 s before it may kick again.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerInventory;

class Android_Controls : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  bool Interacting = false;
  bool flashlight_on = false;
  bool Reloading = false;
  bool Select_Primary = false;
  bool Select_Secondary = false;
  bool kick_button_bool = false;
  bool kick = false;
  bool cooldown = false;
  bool trigger = false;
  bool Sample_Sell = false;
  bool Safety = false;
  bool Shooting = false;
  bool Grenade = false;
  eng::Ref<game::PlayerInventory> Player_Inventory;

  static constexpr float kKickSeconds = 0.1f;
  static constexpr float kKickRestSeconds = 1.0f;

  Android_Controls();
  void onCreate() override;
  void update() override;

  void Shoot_buttonDown() { Shooting = true; }
  void Shoot_buttonUp() { Shooting = false; }
  void Interact_buttonDown() { Interacting = true; }
  void Interact_buttonUp() { Interacting = false; }
  void Sample_buttonDown() { Sample_Sell = true; }
  void Sample_buttonUp() { Sample_Sell = false; }
  void Reload_buttonDown() { Reloading = true; }
  void Reload_buttonUp() { Reloading = false; }
  void Select_Primary_buttonDown() { Select_Primary = true; }
  void Select_Primary_buttonUp() { Select_Primary = false; }
  void Select_Secondary_buttonDown() { Select_Secondary = true; }
  void Select_Secondary_buttonUp() { Select_Secondary = false; }
  void Grenade_buttonDown() { Grenade = true; }
  void Grenade_buttonUp() { Grenade = false; }
  void kick_buttonDown();
  void kick_buttonUp();
  void Safety_On() { Safety = true; }
  void Safety_Off() { Safety = false; }
  void Flashlight_Toggle();
  void NVG_Toggle();
  // The kick timer's delayed calls.
  void cooldown_();
  void trigger_();
};

}  // namespace game
