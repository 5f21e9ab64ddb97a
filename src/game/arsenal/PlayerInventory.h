#pragma once
// The soldier's spare ammunition and grenades, and the gear switches that other behaviours call.
// Shared by the soldier, the zombies (drops, wave start) and the supplies: keep fields public.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/routine.h"

namespace eng {
class Animator;
class Light2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Dollars_Handler;
class Player_Health;
class PlayerInput;
class PickupManager;
class Magazine_Holder;

class PlayerInventory : public eng::Component {
 public:
  static inline eng::Ref<PlayerInventory> SharedInstance;

  // Counters; the maxima are the vest's (these are vest 0's).
  int MaxMags = 10;
  int MaxRounds = 24;
  int CurrentPrimaryMags = 0;
  int CurrentSecondaryMags = 0;
  int CurrentBoltActionNShotgunMags = 0;
  int Max_Grenades = 2;
  int Current_Grenades = 0;

  eng::Ref<game::Dollars_Handler> DH;
  eng::Ref<game::Player_Health> PH;
  eng::Ref<game::PlayerInput> PI;
  eng::Ref<game::PickupManager> PM;
  eng::Ref<eng::Object> Placeholder_text;

  // --- Outfits, armour and gear (PlayerInventory_Outfit.cpp) ---
  // Pieces by number: sprite paths, one entry per outfit number. The arms and legs have an upper
  // and a lower piece each, the trousers a pelvis too.
  std::vector<std::string> Heads, Heads_down, Vests, Body, Arm1, Arm2, Arm1_lower, Arm2_lower, Leg1, Leg2,
      Leg1_lower, Leg2_lower, Pelvis;
  eng::Ref<eng::SpriteRenderer> Head, Vest, Torso, _Arm1, _Arm2, _Arm1_lower, _Arm2_lower, _Leg1, _Leg2, _Leg1_lower,
      _Leg2_lower, _Pelvis;
  int level_requirement = 0;
  int skull_num = 3;
  int num_initial_Number_Helmet = 0;
  int num_initial_Number_Vest = 0;
  int num_head = 0, num_torso = 0, num_vest = 0, num_pants = 0;
  int Helmet_Price = 750;
  int Vest_Price = 1000;
  // Armour levels bought with Dollars on top of the piece chosen in the menu: all a downgrade refunds.
  int Helmet_Bought = 0;
  int Vest_Bought = 0;
  bool NVG = false;
  eng::Ref<eng::Light2D> SingleTube_NVG_MainLight, DoubleTube_NVG_MainLight, QuadTube_NVG_MainLight;
  std::vector<eng::Ref<eng::Object>> SingleTube_NVG_Lights, DoubleTube_NVG_Lights, QuadTube_NVG_Lights;
  eng::Ref<eng::Object> SingleTube_Canvas, DoubleTube_Canvas, QuadTube_Canvas;
  eng::Ref<eng::Light2D> current_NVG_MainLight;
  std::vector<eng::Ref<eng::Object>>* current_NVG_Lights = &SingleTube_NVG_Lights;
  eng::Ref<eng::Object> current_NVG_canvas;
  eng::Color current_Color{0, 1, 0, 1};
  float current_intensity = 1;
  // The light's colour and intensity without night vision; the wave start writes them whenever it
  // changes the global light, and switching night vision off puts them back.
  eng::Color old_color{1, 1, 1, 1};
  float old_intensity = 1.0f;
  eng::Ref<eng::Animator> PA;
  eng::Ref<eng::Object> flashlight;
  bool flashlight_on = false;
  eng::Ref<eng::Light2D> flashlight_light;

  static constexpr int kHealthPerArmourLevel = 50;
  static constexpr float kBaseHealth = 100;

  PlayerInventory();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void Reset_AmmO();
  void Reset_Health();
  // One loose round used for loading (the single-round load; the shotgun's reload animation).
  void DecreaseAmmo();
  void AddAmmo(int Price);
  void AddHealth(int Price);

  // Gear.
  void flashlight_toggle();
  void NVG_toggle();
  void Activate_NVG();
  // Back to the normal view (every wave start calls it): the light restored, the overlay gone, the
  // visor up and the flag cleared.
  void Deactivate_NVG();
  // The scene's global light becomes the main light of all three tube kinds; its colour and
  // intensity now are what switching night vision off restores.
  void SetMainLight(eng::Light2D* light);

  // Outfits and armour.
  void Check_Level(int num);
  void Select_Head(int num);
  void Select_Torso(int num);
  void Select_PlateCarrier(int num);
  void Select_Bottom(int num);
  void Select_Helmet(int num);
  void Select_Helmet_down(int num);
  void Select_Vest(int num);
  void Upgrade_Helmet(int num, int Price);
  void Downgrade_Helmet(int num, int Price);
  void Upgrade_Vest(int num, int Price);
  void Downgrade_Vest(int num, int Price);
  eng::Routine Check_Outfit();
  // Base health from the armour worn: 100 + 50 per helmet level + 50 per vest level.
  float ArmourHealth() const;
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;
 private:
  // Maxima and holder capacity of a vest level, from the table alone.
  // lower: what he carries above the new maxima goes (a change of vest; not the restore).
  void applyVestLevel(int n, bool lower = true);
  void setTubes(int helmet);
  void showHead(const std::vector<std::string>& heads, int num);
  void setArmourHealth();
  bool levelAllows(int num) const;
  void refreshMagazines();
  void lowerCounters();
};

}  // namespace game
