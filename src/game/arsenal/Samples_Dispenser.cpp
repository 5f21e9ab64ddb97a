#include "game/arsenal/Samples_Dispenser.h"

#include <string>

#include "engine/ui/image.h"
#include "game/arsenal/CounterStock.h"
#include "game/arsenal/PickupManager.h"
#include "game/economy/Dollars_Handler.h"

namespace game {

void Samples_Dispenser::onStart() {
  Service_Counter::onStart();
  ReScan_Inventory();
}

void Samples_Dispenser::ReScan_Inventory() {
  for (eng::Ref<eng::Object>& w : weapons) StoreUnder(w.get(), object());
}

void Samples_Dispenser::serve() {
  if (!interacting()) return resetRing();
  Interacting = true;
  if (!advanceRing()) return;
  eng::Image* bar = Sample_Bar_Indicator.get();
  if (bar && bar->fillAmount() == 1.0f) {
    bar->setFillAmount(0);
    WeaponPool();
    eng::log::info("Initiating WeaponPool Selection");
  }
  Dollars_Handler* dh = DH.get();
  if (!dh || dh->Samples <= 0) {
    eng::log::info("No Samples to Deposit");
  } else {
    triggerPickup();
    dh->Samples -= 1;
    dh->Dollars += bonus_dollas;
    dh->setSamples();
    dh->setDollars();
    // Single precision on purpose: a hundred hundredths leave the bar just short of full, so it
    // fills on the 101st Sample.
    if (bar) bar->setFillAmount(bar->fillAmount() + kBarStep);
  }
  Radial_Count = 0;
}

void Samples_Dispenser::WeaponPool() {
  // With nothing left in stock the full bar is spent on nothing.
  if (weapons.empty()) {
    result = 0;
    return;
  }
  result = eng::randomRange(0, static_cast<int>(weapons.size()));
  eng::Object* prize = weapons[result].get();
  eng::log::info("Spawning Selected Weapon number " + std::to_string(result) + " and resulted number is " +
                 std::to_string(result));
  weapons.erase(weapons.begin() + result);
  if (!prize) return;
  ReleaseAt(prize, Drop_Point.get());
  if (PickupManager* pm = Player_PM.get()) pm->ChooseWeapon(prize);
}

}  // namespace game
