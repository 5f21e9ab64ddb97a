#pragma once
// The base scene's set-up: hands the soldier the scene's global light, gives the weapon slots the
// gun-locker and shop counters, refills the ammunition and the magazines, selects weapon slot 1, and
// runs the interstitial advert's timer.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Canvas;
class Light2D;
}  // namespace eng

namespace game {

class Interstitial_Ads;
class PickupManager;
class PlayerInventory;

class Base_Manager : public eng::Component {
 public:
  // The advert service (it lands with the adverts; until then no advert is shown).
  eng::Ref<Interstitial_Ads> ia;
  eng::Ref<PickupManager> PM;
  eng::Ref<eng::Object> Player;
  eng::Ref<PlayerInventory> PI;
  eng::Ref<eng::Light2D> Global_Lighting;
  eng::Ref<eng::Canvas> Canvas_AfterWave;

  Base_Manager();
  void onCreate() override;
  void onStart() override;

  void ShowAD();
  void ResetMags();
  void ResetMag();
};

}  // namespace game
