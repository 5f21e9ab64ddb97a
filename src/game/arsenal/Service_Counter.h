#pragma once
// What the ammunition crate and the samples dispenser share: the soldier found by his tag, their
// prompt and ring shown while his own collider stands in their trigger area (his pick-up trigger
// overlaps it too and must not count twice), and the hold ring that interact fills by kRingStep a
// physics step, five steps to a completed hold.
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

class Service_Counter : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Animator> Player_Animator;
  eng::Ref<eng::Collider> Player_C2D;
  eng::Ref<game::PlayerInventory> Player_Inventory;
  eng::Ref<game::PickupManager> Player_PM;
  eng::Ref<game::Dollars_Handler> DH;
  eng::Ref<game::Android_Controls> Android_controls;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::Image> Radial_Indicator;
  float Radial_Count = 0;

  static constexpr float kRingStep = 0.2f;

  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(eng::Collider* other) override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;

 protected:
  // One physics step with the soldier in the area.
  virtual void serve() = 0;
  bool interacting() const;
  // Empties the ring (interact let go, or nothing to serve).
  void resetRing();
  // Fills the ring by a step; true when it is full: a hold is complete.
  bool advanceRing();
  void triggerPickup();

 private:
  void findSoldier();
  void show(bool on);
};

}  // namespace game
