// Taking a weapon in hand while one reloads: each way a slot is selected (its button, the selection
// 2 s into a scene, the one 1 s after a pickup) calls the reload off, for either slot. The weapon
// then fires what it held, and no round appears later from the reload it no longer runs. Also: a
// weapon put down and taken up again brings back only what was left in the magazines.
#include <numeric>

#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

enum class Trigger { SlotOneButton, SlotTwoButton, SceneStart, Pickup };

struct SelectionRow {
  const char* what;
  int reloading;    // the slot whose weapon reloads
  Trigger trigger;
};

class ReloadSelection : public SoldierScene, public ::testing::WithParamInterface<SelectionRow> {
 protected:
  static constexpr float kReload = 1.5f;

  int spareRounds() {
    auto* mh = game::Magazine_Holder::SharedInstance.get();
    int n = 0;
    for (auto& m : mh->PM) n += m ? m->Capacity : 0;
    for (auto& m : mh->SM) n += m ? m->Capacity : 0;
    return n;
  }
  void tapSlot(int slot) {
    eng::Object* button = control(slot == 1 ? "Weapon_Button" : "Weapon2_Button");
    press(button);
    frames(1);
    release(button);
    frames(1);
  }
  void reloadButton() {
    controls->Reload_buttonDown();
    frames(1);
    controls->Reload_buttonUp();
  }
  void until(double t) {
    if (engine.time().time < t) run(t - engine.time().time);
  }
};

TEST_P(ReloadSelection, CallsTheReloadOffAndNoFreeRoundsFollow) {
  const SelectionRow& row = GetParam();
  start(0);
  slots->ChooseWeapon(eng::Templates::instantiate("AKM"));
  if (row.trigger != Trigger::Pickup) slots->ChooseWeapon(eng::Templates::instantiate("MP5"));
  eng::Object* lying = row.trigger == Trigger::Pickup ? lay("MP5", 0) : nullptr;
  // The reload starts before the selection that is to call it off (2 s into the scene, or later).
  until(row.trigger == Trigger::SceneStart ? 1.2 : 2.4);
  if (row.reloading == 2) slots->KeyCode2();
  frames(1);
  game::PlayerShoot* gun = held();
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(gun->FireType, row.reloading);
  gun->reloadTime_Tactical = kReload;
  gun->CurrentAmmo = gun->MaxAmmo - 5;
  const int loaded = gun->CurrentAmmo;
  const int total = loaded + spareRounds();
  reloadButton();
  frames(1);
  ASSERT_TRUE(gun->isReloading) << "reloading";
  log.clear();
  switch (row.trigger) {
    case Trigger::SlotOneButton: tapSlot(1); break;
    case Trigger::SlotTwoButton: tapSlot(2); break;
    case Trigger::SceneStart: until(2.05); break;
    case Trigger::Pickup:
      pickUp(2);
      ASSERT_EQ(slots->weapons.size(), 2u);
      until(engine.time().time + 1.05);  // the selection after a pickup
      break;
  }
  ASSERT_TRUE(gun->object()->isAlive());
  EXPECT_TRUE(log.contains("Reload cancelled"));
  EXPECT_FALSE(gun->isReloading || gun->currentlyReloading);
  EXPECT_EQ(gun->CurrentAmmo, loaded) << "no round added";
  if (row.trigger != Trigger::Pickup) EXPECT_EQ(gun->CurrentAmmo + spareRounds(), total) << "the magazines as they were";

  // The weapon in hand again, held on the trigger past the time the reload would have ended.
  if (slots->currentWeapon.get() != gun->object()) row.reloading == 1 ? slots->KeyCode1() : slots->KeyCode2();
  frames(1);
  ASSERT_EQ(held(), gun);
  aim(1, 0);
  int last = gun->CurrentAmmo;
  for (int f = 0; f < (kReload + 0.2) * 60; ++f) {
    frames(1);
    ASSERT_LE(gun->CurrentAmmo, last) << "a round appeared at frame " << f;
    last = gun->CurrentAmmo;
  }
  aim(0, 0);
  const int fired = loaded - gun->CurrentAmmo;
  EXPECT_GE(fired, 10) << "it fired";
  EXPECT_GT(gun->CurrentAmmo, 0) << "and never ran dry";
  if (row.trigger != Trigger::Pickup) EXPECT_EQ(gun->CurrentAmmo + spareRounds() + fired, total);
  if (lying) EXPECT_EQ(slots->slotOf(lying), 1);
}

const SelectionRow kSelections[] = {
    {"SlotOneReloadingSlotOneButton", 1, Trigger::SlotOneButton},
    {"SlotOneReloadingSlotTwoButton", 1, Trigger::SlotTwoButton},
    {"SlotTwoReloadingSlotTwoButton", 2, Trigger::SlotTwoButton},
    {"SlotTwoReloadingSlotOneButton", 2, Trigger::SlotOneButton},
    {"SlotOneReloadingSceneStart", 1, Trigger::SceneStart},
    {"SlotTwoReloadingSceneStart", 2, Trigger::SceneStart},
    // With both slots full a pickup while reloading does nothing: one weapon is carried here.
    {"SlotOneReloadingPickup", 1, Trigger::Pickup},
};
INSTANTIATE_TEST_SUITE_P(EveryTrigger, ReloadSelection, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.what); });

class PutDownAndTakenUp : public SoldierScene {};

// A weapon found on the ground comes with full magazines; the same weapon put down and taken up
// again brings back what was left in them.
TEST_F(PutDownAndTakenUp, OnlyAWeaponFoundOnTheGroundRefillsTheMagazines) {
  start(0);
  lay("AKM", 0);
  pickUp(1);
  run(1.2);
  game::PlayerShoot* gun = held();
  ASSERT_NE(gun, nullptr);
  auto* mh = game::Magazine_Holder::SharedInstance.get();
  const size_t full = mh->PM.size();
  ASSERT_GT(full, 2u);
  for (auto& m : mh->PM) EXPECT_EQ(m->Capacity, gun->MaxAmmo) << "found: full";
  // Some magazines used up, some part-used, and the rounds in the weapon fired.
  mh->PM.resize(full - 2);
  mh->PM[0]->Fill(7, gun->MaxAmmo);
  gun->CurrentAmmo = 12;
  inventory->CurrentPrimaryMags = 1;
  auto capacities = [mh] {
    std::vector<int> c;
    for (auto& m : mh->PM) c.push_back(m->Capacity);
    return c;
  };
  const std::vector<int> before = capacities();
  input.pressButton("Drop", eng::Input::kScriptSource);
  frames(1);
  input.releaseButton("Drop", eng::Input::kScriptSource);
  frames(2);
  ASSERT_EQ(slots->weapons.size(), 0u);
  pickUp(1);
  run(1.2);
  ASSERT_EQ(held(), gun);
  EXPECT_EQ(capacities(), before) << "nothing refilled";
  EXPECT_EQ(gun->CurrentAmmo, 12);
  EXPECT_EQ(inventory->CurrentPrimaryMags, 1);
}

}  // namespace
}  // namespace soldiertest
