#pragma once
// The samples dispenser in the base: each completed hold of interact (five physics steps) feeds it
// one Sample for bonus_dollas Dollars and fills its bar by a hundredth; the hold after a full bar
// also draws one of its stocked weapons at random and hands it to the soldier. Each prize can be
// won once. The bar's fill is the only record of the progress (the image keeps it within 0..1).
#include <vector>

#include "engine/core/core.h"

namespace eng {
class Animator;
class Canvas;
class Collider;
class Image;
}  // namespace eng

namespace game {

class Android_Controls;
class Dollars_Handler;
class PickupManager;
class PlayerInventory;

class Samples_Dispenser : public eng::Component {
 public:
  int result = 0;
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Transform> Drop_Point;
  eng::Ref<eng::Animator> Player_Animator;
  // The soldier's own collider: his pick-up trigger overlaps the machine too and must not count.
  eng::Ref<eng::Collider> Player_C2D;
  eng::Ref<game::PlayerInventory> Player_Inventory;
  eng::Ref<game::PickupManager> Player_PM;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<game::Dollars_Handler> DH;
  int bonus_dollas = 0;
  eng::Ref<game::Android_Controls> Android_controls;
  bool Interacting = false;
  float Radial_Count = 0;
  eng::Ref<eng::Image> Radial_Indicator;
  eng::Ref<eng::Image> Sample_Bar_Indicator;
  std::vector<eng::Ref<eng::Object>> weapons;

  static constexpr float kRingStep = 0.2f;
  static constexpr float kBarStep = 0.01f;

  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(eng::Collider* other) override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;

  void ReScan_Inventory();
  void WeaponPool();

 private:
  void findSoldier();
  void show(bool on);
  float bar() const;
};

}  // namespace game
