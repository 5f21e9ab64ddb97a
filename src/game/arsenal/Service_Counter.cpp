/*
 * Finds the soldier and the shared handlers by tag, then turns trigger events from his collider
 * into prompt changes and calls to the derived class's serve. A serve override builds a hold from
 * the helpers here: it checks interacting, calls resetRing when let go, and otherwise calls
 * advanceRing until that returns true. Radial_Count carries the progress between physics steps.
 */
#include "game/arsenal/Service_Counter.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/Android_Controls.h"

namespace game {

namespace {
constexpr eng::AnimParam kPickup{"Pickup"};
}  // namespace

void Service_Counter::onCreate() { findSoldier(); }

// A soldier kept from the scene before is found again on the first frame.
void Service_Counter::onStart() {
  if (!Player || !Player->activeInHierarchy() || !DH || !Android_controls) findSoldier();
}

void Service_Counter::findSoldier() {
  Player = FindWithTag(Tags::Player);
  // With no soldier found, the component references keep their earlier values; the two lookups
  // after this block run either way.
  if (eng::Object* p = Player.get()) {
    Player_PM = p->getComponent<PickupManager>();
    Player_Animator = p->getComponent<eng::Animator>();
    Player_Inventory = p->getComponent<PlayerInventory>();
    Player_C2D = p->getComponent<eng::Collider>();
  }
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);
  DH = FindWithTag<Dollars_Handler>(Tags::Enemy_Manager);
}

void Service_Counter::show(bool on) {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(on);
  if (eng::Image* ring = Radial_Indicator.get()) ring->setEnabled(on);
}

void Service_Counter::onTriggerEnter(eng::Collider* other) {
  // The null test matters when no soldier collider was found: a null other would then equal the
  // null reference.
  if (other && other == Player_C2D.get()) show(true);
}

void Service_Counter::onTriggerExit(eng::Collider* other) {
  if (other && other == Player_C2D.get()) show(false);
}

void Service_Counter::onTriggerStay(eng::Collider* other) {
  if (other && other == Player_C2D.get()) serve();
}

bool Service_Counter::interacting() const {
  const Android_Controls* controls = Android_controls.get();
  return controls && controls->Interacting;
}

void Service_Counter::resetRing() {
  Radial_Count = 0;
  if (eng::Image* ring = Radial_Indicator.get()) ring->setFillAmount(0);
}

// Radial_Count is not cleared on completion, so the caller must zero it, as Samples_Dispenser
// does. Left at 1, the next step would make 1.2, which is held to 1 and counts as another
// completed hold.
bool Service_Counter::advanceRing() {
  Radial_Count += kRingStep;
  eng::Image* ring = Radial_Indicator.get();
  if (ring) ring->setFillAmount(Radial_Count);
  // The ring's own fill is the test, as the image keeps it: five steps of 0.2 make exactly 1.
  return (ring ? ring->fillAmount() : std::clamp(Radial_Count, 0.0f, 1.0f)) == 1.0f;
}

void Service_Counter::triggerPickup() {
  if (eng::Animator* a = Player_Animator.get()) a->setTrigger(kPickup);
}

}  // namespace game
