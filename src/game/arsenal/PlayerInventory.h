#pragma once
// The soldier's spare ammunition and grenades, and the gear switches that other behaviours call.
// Shared by the soldier, the zombies (drops, wave start) and the supplies: keep fields public.
#include "engine/core/core.h"

namespace game {

class Dollars_Handler;
class Player_Health;
class PlayerInput;
class PickupManager;

class PlayerInventory : public eng::Component {
 public:
  static inline eng::Ref<PlayerInventory> SharedInstance;

  // Counters (the vest sets the maxima once outfits exist).
  int MaxMags = 6;
  int MaxRounds = 48;
  int CurrentPrimaryMags = 0;
  int CurrentSecondaryMags = 0;
  int CurrentBoltActionNShotgunMags = 0;
  int Max_Grenades = 3;
  int Current_Grenades = 0;

  eng::Ref<game::Dollars_Handler> DH;
  eng::Ref<game::Player_Health> PH;
  eng::Ref<game::PlayerInput> PI;
  eng::Ref<game::PickupManager> PM;
  eng::Ref<eng::Object> Placeholder_text;

  // Night vision: the global light the wave start hands over, restored when it is switched off.
  bool NVG = false;
  eng::Ref<eng::Object> Global_Light;
  float NVG_Saved_Intensity = 1.0f;
  // The light's colour and intensity without night vision; the wave start writes them whenever it
  // changes the global light, and switching night vision off puts them back.
  eng::Color old_color{1, 1, 1, 1};
  float old_intensity = 1.0f;

  PlayerInventory();
  void onCreate() override;
  void onStart() override;

  void Reset_AmmO();
  void Reset_Health();
  // One loose round used for loading (the single-round load; the shotgun's reload animation).
  void DecreaseAmmo();
  void AddAmmo(int Price);
  void AddHealth(int Price);

  // Gear (outfits land later): the calls exist so their callers work today.
  void flashlight_toggle();
  void NVG_toggle();
  void Activate_NVG();
  // Restores the light it is given to how it was before night vision (every wave start calls it).
  void Deactivate_NVG(eng::Object* light = nullptr);
};

}  // namespace game
