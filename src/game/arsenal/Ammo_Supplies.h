#pragma once
// The ammunition crate in the base: while the soldier stands at it and holds interact, its ring
// fills in five physics steps and then sells him one bundle (a primary and a secondary magazine and
// eight loose rounds) for kBundlePrice Dollars, again and again while any counter is below its
// maximum and the balance allows.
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
class PlayerInventory;

class Ammo_Supplies : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Animator> Player_Animator;
  // The soldier's own collider: his pick-up trigger overlaps the crate too and must not count.
  eng::Ref<eng::Collider> Player_C2D;
  eng::Ref<game::PlayerInventory> Player_Inventory;
  eng::Ref<game::Dollars_Handler> DH;
  eng::Ref<game::Android_Controls> Android_controls;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::Image> Radial_Indicator;
  float Radial_Count = 0;
  int MaxAmmunitions = 100;
  int CurrentAmmunitions = 0;

  static constexpr float kRingStep = 0.2f;
  static constexpr int kBundlePrice = 10;
  static constexpr int kBundleRounds = 8;

  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(eng::Collider* other) override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;

  // Some counter is below its maximum: the crate sells.
  bool anyBelowMaximum() const;

 private:
  void findSoldier();
  void show(bool on);
  void sellBundle();
};

}  // namespace game
