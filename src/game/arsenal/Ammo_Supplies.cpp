/*
 * Sells ammunition bundles through the ring of the base counter: serve() either resets the ring or
 * advances it, and a full ring leads to one sale attempt.
 */
#include "game/arsenal/Ammo_Supplies.h"

#include "game/arsenal/PlayerInventory.h"
#include "game/economy/Dollars_Handler.h"

namespace game {

void Ammo_Supplies::onCreate() {
  CurrentAmmunitions = MaxAmmunitions;
  Service_Counter::onCreate();
}

bool Ammo_Supplies::anyBelowMaximum() const {
  const PlayerInventory* inv = Player_Inventory.get();
  return inv && (inv->CurrentPrimaryMags < inv->MaxMags || inv->CurrentSecondaryMags < inv->MaxMags ||
                 inv->CurrentBoltActionNShotgunMags < inv->MaxRounds);
}

void Ammo_Supplies::serve() {
  if (!interacting() || !anyBelowMaximum()) return resetRing();
  if (!advanceRing()) return;
  sellBundle();
  // The ring shows full until the next step.
  Radial_Count = 0;
}

// Relies on serve() having called anyBelowMaximum(), which is false without an inventory; that is
// why inv is used here unchecked. With 9 Dollars nothing is added or taken; with 10 the balance
// ends at 0.
void Ammo_Supplies::sellBundle() {
  Dollars_Handler* dh = DH.get();
  PlayerInventory* inv = Player_Inventory.get();
  if (!dh || dh->Dollars < kBundlePrice) {
    eng::log::info("Not Enough Dollars for AMMO");
    return;
  }
  triggerPickup();
  inv->CurrentPrimaryMags += 1;
  inv->CurrentSecondaryMags += 1;
  inv->CurrentBoltActionNShotgunMags += kBundleRounds;
  dh->Dollars -= kBundlePrice;
  dh->setDollars();
}

}  // namespace game
