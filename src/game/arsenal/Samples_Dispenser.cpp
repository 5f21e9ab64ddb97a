#include "game/arsenal/Samples_Dispenser.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/arsenal/CounterStock.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/Android_Controls.h"

namespace game {

namespace {
constexpr eng::AnimParam kPickup{"Pickup"};
}  // namespace

void Samples_Dispenser::onCreate() { findSoldier(); }

void Samples_Dispenser::onStart() {
  // A soldier kept from the scene before is found again here.
  if (!Player || !Player->activeInHierarchy()) findSoldier();
  ReScan_Inventory();
}

void Samples_Dispenser::findSoldier() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) {
    Player_PM = p->getComponent<PickupManager>();
    Player_Animator = p->getComponent<eng::Animator>();
    Player_Inventory = p->getComponent<PlayerInventory>();
    Player_C2D = p->getComponent<eng::Collider>();
  }
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);
  DH = FindWithTag<Dollars_Handler>(Tags::Enemy_Manager);
}

void Samples_Dispenser::ReScan_Inventory() {
  for (eng::Ref<eng::Object>& w : weapons) StoreUnder(w.get(), object());
}

void Samples_Dispenser::show(bool on) {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(on);
  if (eng::Image* ring = Radial_Indicator.get()) ring->setEnabled(on);
}

void Samples_Dispenser::onTriggerEnter(eng::Collider* other) {
  if (other && other == Player_C2D.get()) show(true);
}

void Samples_Dispenser::onTriggerExit(eng::Collider* other) {
  if (other && other == Player_C2D.get()) show(false);
}

float Samples_Dispenser::bar() const {
  const eng::Image* b = Sample_Bar_Indicator.get();
  return b ? b->fillAmount() : 0;
}

void Samples_Dispenser::onTriggerStay(eng::Collider* other) {
  if (!other || other != Player_C2D.get()) return;
  const Android_Controls* controls = Android_controls.get();
  eng::Image* ring = Radial_Indicator.get();
  if (!controls || !controls->Interacting) {
    Radial_Count = 0;
    if (ring) ring->setFillAmount(0);
    return;
  }
  Interacting = true;
  Radial_Count += kRingStep;
  if (ring) ring->setFillAmount(Radial_Count);
  const float fill = ring ? ring->fillAmount() : std::clamp(Radial_Count, 0.0f, 1.0f);
  if (fill != 1.0f) return;
  eng::Image* progress = Sample_Bar_Indicator.get();
  if (progress && bar() == 1.0f) {
    progress->setFillAmount(0);
    WeaponPool();
    eng::log::info("Initiating WeaponPool Selection");
  }
  Dollars_Handler* dh = DH.get();
  if (!dh || dh->Samples <= 0) {
    eng::log::info("No Samples to Deposit");
  } else {
    if (eng::Animator* a = Player_Animator.get()) a->setTrigger(kPickup);
    dh->Samples -= 1;
    dh->Dollars += bonus_dollas;
    dh->setSamples();
    dh->setDollars();
    // Single precision on purpose: a hundred hundredths leave the bar just short of full, so it
    // fills on the 101st Sample.
    if (progress) progress->setFillAmount(progress->fillAmount() + kBarStep);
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
  const size_t i = static_cast<size_t>(result);
  eng::Object* prize = weapons[i].get();
  eng::log::info("Spawning Selected Weapon number " + std::to_string(result) + " and resulted number is " +
                 std::to_string(result));
  weapons.erase(weapons.begin() + result);
  if (!prize) return;
  ReleaseAt(prize, Drop_Point.get());
  if (PickupManager* pm = Player_PM.get()) pm->ChooseWeapon(prize);
}

}  // namespace game
