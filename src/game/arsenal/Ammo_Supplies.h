#pragma once
// The ammunition crate in the base: while the soldier stands at it and holds interact, its ring
// fills in five physics steps and then sells him one bundle (a primary and a secondary magazine and
// eight loose rounds) for kBundlePrice Dollars, again and again while any counter is below its
// maximum and the balance allows.
#include "game/arsenal/Service_Counter.h"

namespace game {

class Ammo_Supplies : public Service_Counter {
 public:
  int MaxAmmunitions = 100;
  int CurrentAmmunitions = 0;

  static constexpr int kBundlePrice = 10;
  static constexpr int kBundleRounds = 8;

  void onCreate() override;

  // Some counter is below its maximum: the crate sells.
  bool anyBelowMaximum() const;

 protected:
  void serve() override;

 private:
  void sellBundle();
};

}  // namespace game
