#pragma once
// The samples dispenser in the base: each completed hold of interact (five physics steps) feeds it
// one Sample for bonus_dollas Dollars and fills its bar by a hundredth; the hold after a full bar
// also draws one of its stocked weapons at random and hands it to the soldier. Each prize can be
// won once. The bar's fill is the only record of the progress (the image keeps it within 0..1).
#include <vector>

#include "game/arsenal/Service_Counter.h"

namespace game {

class Samples_Dispenser : public Service_Counter {
 public:
  int result = 0;
  eng::Ref<eng::Transform> Drop_Point;
  int bonus_dollas = 0;
  // Set on the first step of a hold; read by no behaviour.
  bool Interacting = false;
  eng::Ref<eng::Image> Sample_Bar_Indicator;
  std::vector<eng::Ref<eng::Object>> weapons;

  static constexpr float kBarStep = 0.01f;

  void onStart() override;

  void ReScan_Inventory();
  void WeaponPool();

 protected:
  void serve() override;
};

}  // namespace game
