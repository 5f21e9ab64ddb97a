#include "game/arsenal/Ammo_Supplies.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/Android_Controls.h"

namespace game {

namespace {
constexpr eng::AnimParam kPickup{"Pickup"};
}  // namespace

void Ammo_Supplies::onCreate() {
  CurrentAmmunitions = MaxAmmunitions;
  findSoldier();
}

// A soldier kept from the scene before is found again on the first frame.
void Ammo_Supplies::onStart() { findSoldier(); }

void Ammo_Supplies::findSoldier() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) {
    Player_Animator = p->getComponent<eng::Animator>();
    Player_C2D = p->getComponent<eng::Collider>();
    Player_Inventory = p->getComponent<PlayerInventory>();
  }
  DH = FindWithTag<Dollars_Handler>(Tags::Enemy_Manager);
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);
}

void Ammo_Supplies::show(bool on) {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(on);
  if (eng::Image* ring = Radial_Indicator.get()) ring->setEnabled(on);
}

void Ammo_Supplies::onTriggerEnter(eng::Collider* other) {
  if (other && other == Player_C2D.get()) show(true);
}

void Ammo_Supplies::onTriggerExit(eng::Collider* other) {
  if (other && other == Player_C2D.get()) show(false);
}

bool Ammo_Supplies::anyBelowMaximum() const {
  const PlayerInventory* inv = Player_Inventory.get();
  return inv && (inv->CurrentPrimaryMags < inv->MaxMags || inv->CurrentSecondaryMags < inv->MaxMags ||
                 inv->CurrentBoltActionNShotgunMags < inv->MaxRounds);
}

void Ammo_Supplies::onTriggerStay(eng::Collider* other) {
  if (!other || other != Player_C2D.get()) return;
  const Android_Controls* controls = Android_controls.get();
  eng::Image* ring = Radial_Indicator.get();
  if (!(controls && controls->Interacting && anyBelowMaximum())) {
    Radial_Count = 0;
    if (ring) ring->setFillAmount(0);
    return;
  }
  Radial_Count += kRingStep;
  if (ring) ring->setFillAmount(Radial_Count);
  const float fill = ring ? ring->fillAmount() : std::clamp(Radial_Count, 0.0f, 1.0f);
  if (fill != 1.0f) return;
  sellBundle();
  // The ring shows full until the next step.
  Radial_Count = 0;
}

void Ammo_Supplies::sellBundle() {
  Dollars_Handler* dh = DH.get();
  PlayerInventory* inv = Player_Inventory.get();
  if (!dh || dh->Dollars < kBundlePrice) {
    eng::log::info("Not Enough Dollars for AMMO");
    return;
  }
  if (eng::Animator* a = Player_Animator.get()) a->setTrigger(kPickup);
  inv->CurrentPrimaryMags += 1;
  inv->CurrentSecondaryMags += 1;
  inv->CurrentBoltActionNShotgunMags += kBundleRounds;
  dh->Dollars -= kBundlePrice;
  dh->setDollars();
}

}  // namespace game
