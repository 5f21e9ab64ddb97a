// The two weapon slots: what is carried and held after each change (the ground, a swap, the locker,
// the shop, a weapon handed over), the slot icons and colours, the magazines a pickup refills, the
// pick-up lock, dropping, empty weapons, and the slots saved after every change and restored at the
// next start.
#include "engine/ui/ui_build.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/Rarity.h"
#include "game/core/AnimationSets.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

class Slots : public SoldierScene {
 protected:
  // Carried from the start: given as the locker or the shop would give them, slot 1 in hand.
  void carry(std::initializer_list<const char*> names) {
    for (const char* n : names) slots->ChooseWeapon(eng::Templates::instantiate(n));
    run(0.3);
  }
  void holdInteract(int n) {
    controls->Interact_buttonDown();
    frames(n);
    controls->Interact_buttonUp();
    frames(1);
  }
  eng::Image* tagged(const char* tag) { return game::FindWithTag<eng::Image>(tag); }
  std::string stored() { return eng::Prefs::GetString(game::PrefKeys::Player_Equipped_Weapons); }
  int idOf(const char* name) {
    auto* item = game::ItemDatabase::instance->GetItem(std::string(name));
    return item ? item->id : -1;
  }
  std::string list(std::initializer_list<const char*> names) {
    std::string s;
    for (const char* n : names) s += std::to_string(idOf(n)) + ",";
    return s;
  }
  // A fresh store with no soldier (and none of his weapons) left.
  void afresh() {
    eng::Prefs::reset();
    if (!soldier) return;
    for (auto& w : slots->weapons) eng::destroy(w.get());
    eng::destroy(soldier);
    soldier = nullptr;
    frames(1);
  }
  // The next start of the game: a new soldier reads the store.
  void restart() {
    eng::destroy(soldier);
    frames(1);
    log.clear();
    start(0);
  }
};

struct SlotRow {
  const char* situation;
  std::vector<const char*> carried;
  int holding;              // slot index in hand before, -1 for none
  const char* change;       // "ground", "locker", "shop" or "choose"
  const char* newWeapon;    // lying on the ground or handed over
  const char* slotsAfter;
  const char* heldAt;       // held at once ("" when none)
  const char* heldLater;    // held a second later
};

const SlotRow kSlotTable[] = {
    {"first pickup with empty slots", {}, -1, "ground", "M870", "M870", "", "M870"},
    {"holding slot 1, swap on the ground", {"AKM", "G17"}, 0, "ground", "M870", "G17,M870", "", "G17"},
    {"holding slot 2, swap on the ground", {"AKM", "G17"}, 1, "ground", "M870", "AKM,M870", "", "AKM"},
    {"holding slot 1, to the locker", {"AKM", "G17"}, 0, "locker", "", "G17", "G17", "G17"},
    {"holding slot 1, to the shop", {"AKM", "G17"}, 0, "shop", "", "G17", "G17", "G17"},
    {"holding slot 1, a third is handed over", {"AKM", "G17"}, 0, "choose", "MP5", "G17,MP5", "G17", "G17"},
    {"holding slot 2, a third is handed over", {"AKM", "G17"}, 1, "choose", "MP5", "AKM,MP5", "AKM", "AKM"},
};

TEST_F(Slots, WhatIsCarriedAndHeldAfterEachChange) {
  for (const SlotRow& row : kSlotTable) {
    SCOPED_TRACE(row.situation);
    afresh();
    start(0);
    for (const char* n : row.carried) slots->ChooseWeapon(eng::Templates::instantiate(n));
    run(0.3);
    if (row.holding == 1) slots->KeyCode2();
    eng::Object* counter = eng::Object::create("Counter");
    counter->transform().setPosition(eng::Vec3(20, 0, 0));
    const std::string change = row.change;
    if (change == "ground") {
      lay(row.newWeapon, soldier->transform().position().x + 0.2f);
      run(0.3);
      holdInteract(3);
    } else if (change == "locker") {
      slots->Gunlocker_C2D = counter;
      slots->Move_ToGunLocker();
      EXPECT_TRUE(slots->isMovingtoGunlocker);
    } else if (change == "shop") {
      slots->Shop_C2D = counter;
      slots->Move_ToShop();
      EXPECT_TRUE(slots->isMovingtoShop);
    } else {
      slots->ChooseWeapon(eng::Templates::instantiate(row.newWeapon));
    }
    EXPECT_EQ(slotNames(), row.slotsAfter);
    EXPECT_EQ(heldName(), row.heldAt);
    run(1.1);
    EXPECT_EQ(slotNames(), row.slotsAfter);
    EXPECT_EQ(heldName(), row.heldLater);
    eng::destroy(counter);
  }
}

TEST_F(Slots, AFreshStoreStartsEmptyAndThePickedUpWeaponShowsOnSlotOne) {
  start(0);
  eng::Image* menuButton = eng::ui::makeImage("Menu_Button", nullptr, eng::Anchor::Center, {0, 0}, {10, 10});
  eng::Image* menuIcon = eng::ui::makeImage("Menu_Icon", nullptr, eng::Anchor::Center, {0, 0}, {10, 10});
  slots->MENU_Weapon_Buttons = {menuButton, nullptr};
  slots->MENU_KeyCode_Sprites = {menuIcon, nullptr};
  run(2.5);
  EXPECT_TRUE(slots->weapons.empty());
  EXPECT_EQ(slots->currentWeapon.get(), nullptr);
  EXPECT_FALSE(tagged(game::Tags::Weapon_UI_1)->enabled());
  EXPECT_EQ(soldier->getComponent<eng::Animator>()->controller().get(),
            eng::Resources::load<eng::AnimatorController>(game::UnarmedController).get());

  inventory->CurrentPrimaryMags = 0;
  lay("AKM", soldier->transform().position().x + 0.3f);
  run(0.3);
  holdInteract(2);
  ASSERT_EQ(slotNames(), "AKM");
  run(1.1);
  EXPECT_EQ(heldName(), "AKM");
  eng::Image* icon = tagged(game::Tags::Weapon_UI_1);
  EXPECT_TRUE(icon->enabled());
  EXPECT_EQ(icon->sprite, "weapons/akm");
  const eng::Color green = game::RarityOf(2).labelColour;
  EXPECT_EQ(tagged(game::Tags::Weapon_Button)->color, green);
  EXPECT_EQ(slots->StatusCode1_Sprite->color, green);
  EXPECT_TRUE(slots->StatusCode1_Sprite->object()->activeSelf());
  EXPECT_EQ(menuButton->color, green);
  EXPECT_TRUE(menuIcon->enabled());
  EXPECT_EQ(menuIcon->sprite, "weapons/akm");
  // Slot 2 stays empty and white.
  EXPECT_FALSE(tagged(game::Tags::Weapon_UI_2)->enabled());
  EXPECT_EQ(tagged(game::Tags::Weapon2_Button)->color, eng::Color(1, 1, 1, 1));
  EXPECT_EQ(slots->StatusCode2_Sprite->color, eng::Color(1, 1, 1, 1));
  // The pickup refilled the magazines and the spare counts.
  EXPECT_EQ(inventory->CurrentPrimaryMags, inventory->MaxMags);
  EXPECT_EQ(game::Magazine_Holder::SharedInstance->PM_Count, content::weapons::kMagazineHolderCapacity);
  // The animation set of the weapon in hand.
  EXPECT_EQ(soldier->getComponent<eng::Animator>()->controller().get(),
            eng::Resources::load<eng::AnimatorController>(game::AnimatorControllerFor("AKM")).get());
}

TEST_F(Slots, TheSlotButtonsSelectAndAnEmptySlotDoesNothing) {
  start(0);
  carry({"AKM"});
  press(control("Weapon2_Button"));
  frames(3);
  release(control("Weapon2_Button"));
  frames(1);
  EXPECT_EQ(heldName(), "AKM");
  carry({"G17"});
  slots->KeyCode1();
  press(control("Weapon2_Button"));
  frames(2);
  release(control("Weapon2_Button"));
  frames(1);
  EXPECT_EQ(heldName(), "G17");
  EXPECT_EQ(held()->FireType, 2);
  EXPECT_TRUE(slots->StatusCode2_Sprite->object()->activeSelf());
  EXPECT_FALSE(slots->StatusCode1_Sprite->object()->activeSelf());
  // The other one hangs on his back, its weapon component off.
  eng::Object* back = slots->weapons[0].get();
  EXPECT_TRUE(back->activeSelf());
  EXPECT_TRUE(back->transform().isChildOf(slots->BackPack.get()));
  EXPECT_FALSE(back->getComponent<game::PlayerShoot>()->enabled());
}

TEST_F(Slots, AWeaponPutDownByASwapIsLockedForThreeSecondsADroppedOneIsNot) {
  start(0);
  carry({"AKM", "G17"});
  eng::Object* akm = slots->currentWeapon.get();
  lay("M870", soldier->transform().position().x + 0.2f);
  run(0.3);
  holdInteract(3);
  ASSERT_EQ(slotNames(), "G17,M870");
  EXPECT_EQ(log.count("Setting Object Un-Interactable"), 1);
  run(1.2);
  // Make room (the dropped pistol is thrown out of reach) and try to take the AKM back at once.
  eng::Object* pistol = slots->currentWeapon.get();
  slots->DropWeapon();
  ASSERT_EQ(slotNames(), "M870");
  pistol->transform().setPosition(eng::Vec3(30, 1, 0));
  frames(2);
  holdInteract(5);
  EXPECT_EQ(slotNames(), "M870") << "the swapped weapon is still locked";
  run(2);
  EXPECT_EQ(log.count("Setting Object Interactable"), 1);
  holdInteract(3);
  EXPECT_EQ(slotNames().find("AKM") != std::string::npos, true) << slotNames();
  EXPECT_TRUE(akm->getComponent<game::Show_UI>()->isInteractable);
  // The weapon just dropped with the key comes back at once.
  run(1.2);
  const std::string before = slotNames();
  input.keyDown(SDL_SCANCODE_G);
  frames(1);
  input.keyUp(SDL_SCANCODE_G);
  frames(1);
  ASSERT_EQ(slots->weapons.size(), 1u) << before;
  holdInteract(3);
  EXPECT_EQ(slots->weapons.size(), 2u);
}

TEST_F(Slots, TheDropKeyLaysTheWeaponDownButNotDuringAReload) {
  start(0);
  carry({"AKM"});
  eng::Object* akm = slots->currentWeapon.get();
  held()->CurrentAmmo = 5;
  held()->StartReload();
  input.keyDown(SDL_SCANCODE_G);
  frames(1);
  input.keyUp(SDL_SCANCODE_G);
  EXPECT_EQ(slotNames(), "AKM") << "reloading";
  run(2);
  input.pressButton("Drop", eng::Input::kScriptSource);  // the pad's button
  frames(1);
  input.releaseButton("Drop", eng::Input::kScriptSource);
  EXPECT_TRUE(slots->weapons.empty());
  EXPECT_EQ(slots->currentWeapon.get(), nullptr);
  EXPECT_EQ(akm->parent(), nullptr);
  EXPECT_FALSE(akm->getComponent<eng::Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(akm->getComponent<eng::Collider>()->isTrigger());
  EXPECT_FALSE(akm->getComponent<game::PlayerShoot>()->enabled());
  EXPECT_LT(glm::distance(akm->transform().position(), slots->dropPoint->position()), 0.01f);
  // It lies in front of him and falls to the ground; walking over it does not push it along.
  run(1);
  const float x = akm->transform().position().x;
  walk(1);
  run(0.5);
  walk(0);
  EXPECT_NEAR(akm->transform().position().x, x, 0.05f);
}

TEST_F(Slots, ACarriedWeaponIsNeverTakenAgain) {
  start(0);
  carry({"AKM"});
  holdInteract(90);
  EXPECT_EQ(slotNames(), "AKM");
}

TEST_F(Slots, ThirdWeaponWithNoneInHandStillLeavesTwoCarried) {
  start(0);
  carry({"AKM", "G17"});
  slots->Current_Weapon_Check();  // both holstered
  ASSERT_EQ(slots->currentWeapon.get(), nullptr);
  slots->ChooseWeapon(eng::Templates::instantiate("MP5"));
  EXPECT_EQ(slotNames(), "G17,MP5");
  EXPECT_EQ(log.count("Weapons Inventory is full, depositing your current equipped excess weapon on your storage to not lose it"), 1);
  run(0.5);
  EXPECT_EQ(slots->weapons.size(), 2u);
}

struct EmptyRow {
  const char* what;
  const char* weapon;
  int slot;                   // 1 or 2
  bool sparesInHolder;
  int otherSlotAmmo;          // the other slot's recorded rounds
  int looseRounds;
  const char* line;           // logged each frame while it stays in hand ("" when holstered)
};

const EmptyRow kEmptyTable[] = {
    {"rifle with spare magazines", "AKM", 1, true, 0, 0, "Primary Still has Ammo"},
    {"rifle without spares, the other slot has rounds", "AKM", 1, false, 12, 0, "Primary Still has Ammo"},
    {"rifle with nothing left", "AKM", 1, false, 0, 0, ""},
    {"pistol in slot 2 with nothing left", "G17", 2, false, 0, 0, ""},
    {"shotgun with loose rounds", "M870", 1, true, 0, 5, "Bolt Action/Shotguns Still has Ammo"},
};

TEST_F(Slots, AnEmptyWeaponStaysInHandWhileAmmunitionIsLeftAndIsHolsteredWhenNot) {
  for (const EmptyRow& row : kEmptyTable) {
    SCOPED_TRACE(row.what);
    afresh();
    start(0);
    if (row.slot == 2) carry({"AKM"});
    carry({row.weapon});
    row.slot == 2 ? slots->KeyCode2() : slots->KeyCode1();
    frames(1);
    game::PlayerShoot* gun = held();
    ASSERT_NE(gun, nullptr);
    auto* mh = game::Magazine_Holder::SharedInstance.get();
    if (!row.sparesInHolder) {
      for (auto& m : mh->PM) eng::destroy(m->object());
      for (auto& m : mh->SM) eng::destroy(m->object());
      mh->PM.clear();
      mh->SM.clear();
    }
    (row.slot == 1 ? slots->Secondary_CurrentAmmo : slots->Primary_CurrentAmmo) = row.otherSlotAmmo;
    inventory->CurrentBoltActionNShotgunMags = row.looseRounds;
    gun->CurrentAmmo = 0;
    log.clear();
    frames(3);
    if (*row.line) {
      EXPECT_EQ(slots->currentWeapon.get(), gun->object());
      EXPECT_GE(log.count(row.line), 2) << "every frame";
    } else {
      EXPECT_EQ(slots->currentWeapon.get(), nullptr);
      EXPECT_EQ(slots->slotOf(gun->object()), row.slot - 1) << "it stays in its slot";
      EXPECT_TRUE(gun->object()->transform().isChildOf(slots->BackPack.get()));
      EXPECT_EQ(soldier->getComponent<eng::Animator>()->controller().get(),
                eng::Resources::load<eng::AnimatorController>(game::UnarmedController).get());
    }
  }
}

// ---- saving ----

TEST_F(Slots, StoredSlotsComeBackInOrderWithSlotOneInHand) {
  eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, list({"G17", "AKM"}));
  start(0);
  EXPECT_EQ(slotNames(), "G17,AKM");
  EXPECT_EQ(log.count("Not a valid int"), 1);
  run(0.12);
  EXPECT_EQ(heldName(), "G17");
  run(2);
  EXPECT_EQ(heldName(), "G17");
}

TEST_F(Slots, AnUnknownIdOrAPieceThatIsNoNumberIsSkipped) {
  eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, std::to_string(idOf("AKM")) + ",x,999,");
  start(0);
  EXPECT_EQ(slotNames(), "AKM");
  EXPECT_EQ(log.count("Not a valid int"), 2);
}

// Every change of what he carries is written: a pickup from the ground survives the next start.
TEST_F(Slots, EveryChangeOfWhatHeCarriesIsSavedAndFlushed) {
  start(0);
  lay("AKM", soldier->transform().position().x + 0.3f);
  run(0.3);
  holdInteract(2);
  run(0.15);
  EXPECT_EQ(stored(), list({"AKM"})) << "a pickup from the ground";
  EXPECT_EQ(eng::Prefs::store().pendingCount(), 0u) << "flushed";
  run(1);
  lay("G17", soldier->transform().position().x + 0.3f);
  run(0.3);
  holdInteract(2);
  run(1.2);
  EXPECT_EQ(stored(), list({"AKM", "G17"}));
  lay("M870", soldier->transform().position().x + 0.3f);
  run(0.3);
  holdInteract(3);
  run(0.15);
  EXPECT_EQ(stored(), list({"G17", "M870"})) << "a swap";
  restart();
  EXPECT_EQ(slotNames(), "G17,M870");
  run(1.2);
  slots->DropWeapon();
  run(0.15);
  EXPECT_EQ(stored(), list({"M870"})) << "a drop";
  slots->DropWeapon();
  run(1.2);
  slots->KeyCode1();
  slots->DropWeapon();
  run(0.15);
  EXPECT_FALSE(eng::Prefs::HasKey(game::PrefKeys::Player_Equipped_Weapons)) << "nothing carried";
  restart();
  EXPECT_TRUE(slots->weapons.empty());
}

// The slot save waits 0.1 s; a quit (or the game sent to the background) within it writes it first.
TEST_F(Slots, AQuitOneFrameAfterAPickupKeepsTheWeapon) {
  start(0);
  lay("AKM", soldier->transform().position().x + 0.3f);
  run(0.3);
  pickUp(1);
  ASSERT_EQ(slotNames(), "AKM");
  frames(1);
  ASSERT_FALSE(eng::Prefs::HasKey(game::PrefKeys::Player_Equipped_Weapons)) << "the delayed save has not run yet";
  eng::Prefs::SaveForShutdown();  // what quitting does
  EXPECT_EQ(stored(), list({"AKM"}));
  EXPECT_EQ(eng::Prefs::store().pendingCount(), 0u);
  restart();
  EXPECT_EQ(slotNames(), "AKM");
}

// Ids the catalogue does not know today (a broken content update) stay in the stored list in their
// places and come back with the catalogue; the soldier reads two slots and keeps two ids beside
// them, however long the stored list.
TEST_F(Slots, StoredIdsTheCatalogueDoesNotKnowSurviveASaveInTheirPlaces) {
  const std::string akm = std::to_string(idOf("AKM")), g17 = std::to_string(idOf("G17"));
  struct Row {
    std::string storedList;
    const char* carried;
    std::string afterAPickup;  // an M870 from the ground joins the slots
  } rows[] = {
      {"999," + akm + ",", "AKM", "999," + akm + "," + std::to_string(idOf("M870")) + ","},
      {akm + ",999,", "AKM", akm + ",999," + std::to_string(idOf("M870")) + ","},
      {akm + "," + g17 + ",999,", "AKM,G17", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.storedList);
    afresh();
    eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, r.storedList);
    start(0);
    EXPECT_EQ(slotNames(), r.carried);
    run(0.3);
    EXPECT_EQ(stored(), r.storedList) << "written back as it was";
    if (r.afterAPickup.empty()) continue;
    lay("M870", soldier->transform().position().x + 0.3f);
    run(0.3);
    pickUp(2);
    run(0.2);
    EXPECT_EQ(stored(), r.afterAPickup);
  }

  // A thousand ids: two slots, two kept, the rest left out with one line; nothing lands on the ground.
  afresh();
  std::string many;
  for (int i = 0; i < 1000; ++i) many += (i % 2 ? g17 : akm) + ",";
  eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, many);
  log.clear();
  start(0);
  EXPECT_EQ(slotNames(), "AKM,G17");
  EXPECT_EQ(log.count("Weapons Inventory is full, depositing your current equipped excess weapon on your storage to not lose it"), 0);
  int cut = 0;
  for (const auto& line : log.lines()) cut += line.text.find("holds 1000 ids; read the first 4") != std::string::npos;
  EXPECT_EQ(cut, 1);
  run(0.3);
  EXPECT_EQ(stored(), akm + "," + g17 + "," + akm + "," + g17 + ",");
}

TEST_F(Slots, TheLockerTakingTheLastWeaponDeletesTheStoredSlots) {
  start(0);
  carry({"AKM", "G17"});
  eng::Object* locker = eng::Object::create("Locker");
  slots->Gunlocker_C2D = locker;
  slots->Move_ToGunLocker();
  run(0.15);
  EXPECT_EQ(stored(), list({"G17"})) << "the one left is what is stored";
  slots->Move_ToGunLocker();
  EXPECT_TRUE(eng::Prefs::HasKey(game::PrefKeys::Player_Equipped_Weapons)) << "only 0.1 s later";
  run(0.15);
  EXPECT_FALSE(eng::Prefs::HasKey(game::PrefKeys::Player_Equipped_Weapons));
  EXPECT_EQ(locker->children().size(), 2u);
  for (eng::Object* w : locker->children()) EXPECT_FALSE(w->activeSelf());
}

}  // namespace
}  // namespace soldiertest
