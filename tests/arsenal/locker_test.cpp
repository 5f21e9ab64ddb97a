// The gun locker: what "Inventory" loads, withdrawing by a card's tap (the cool-down, the weapon
// already carried, full slots), depositing the weapon in hand, the cards' numbering and bindings
// across rebuilds, and what a quit right after a hand-over leaves in the store.
#include "arsenal_fixture.h"

namespace arsenaltest {
namespace {

using game::PrefKeys::Inventory;
using game::PrefKeys::Player_Equipped_Weapons;

class Locker : public Arsenal {
 protected:
  game::UI_Weapon_Description* card(size_t i) const {
    eng::Object* c = i < locker->buttons.size() ? locker->buttons[i].get() : nullptr;
    return c ? c->getComponent<game::UI_Weapon_Description>() : nullptr;
  }
  std::string positions() const {
    std::string s;
    for (size_t i = 0; i < locker->buttons.size(); ++i) s += std::to_string(card(i) ? card(i)->WEAPON_POS : -1);
    return s;
  }
  static constexpr const char* kClicked = "You have clicked the button! here is the number position of the weapon: ";
};

TEST_F(Locker, TheStoredListLoadsEveryKnownIdOnceAndSkipsTheRest) {
  struct Row {
    const char* stored;  // nullptr: no key
    const char* weapons;
    int notInts;
  } rows[] = {
      {nullptr, "", 0},
      {"", "", 1},
      {"3,12,", "M16A4,SCAR-H", 1},
      {"4,x,99,", "M82", 2},  // 99 is in no catalogue: skipped without a word
      {"4,x,7,", "M82,M870", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored ? row.stored : "(absent)");
    engine.destroySceneObjects();
    frames(1);
    eng::Prefs::reset();
    log.clear();
    eng::Object::create("Item Database")->addComponent<game::ItemDatabase>();
    if (row.stored) eng::Prefs::SetString(Inventory, row.stored);
    build();
    EXPECT_EQ(lockerNames(), row.weapons);
    EXPECT_EQ(log.count("Not a valid int"), row.notInts);
    ASSERT_EQ(locker->buttons.size(), locker->weapons.size());
    ASSERT_EQ(locker->items.size(), locker->weapons.size());
    for (size_t i = 0; i < locker->weapons.size(); ++i) {
      eng::Object* w = locker->weapons[i].get();
      EXPECT_FALSE(w->activeSelf());
      EXPECT_EQ(w->parent(), lockerArea);
      EXPECT_EQ(card(i)->WEAPON_POS, static_cast<int>(i));
      EXPECT_EQ(locker->buttons[i]->name, "Locker_Item_" + w->name);
      const game::RarityStyle& style = game::RarityOf(w->getComponent<game::Show_UI>()->rarity);
      EXPECT_EQ(card(i)->Rarity_class->text, style.label);
      EXPECT_EQ(card(i)->Background_Rarity_Color->color, style.labelColour);
      EXPECT_EQ(card(i)->Pen_stats_Fill->color, style.barColour);
      EXPECT_EQ(card(i)->Item_Name->text, w->name);
    }
  }
}

TEST_F(Locker, ATappedCardHandsItsWeaponOverAndTheRestAreRenumberedAfterTheCoolDown) {
  eng::Prefs::SetString(Inventory, ids({"M870", "SCAR-H", "G17"}));
  build();
  show(lockerScreen.canvas);
  click(locker->buttons[0].get());
  EXPECT_EQ(log.count(std::string(kClicked) + "0"), 1);
  EXPECT_EQ(slotNames(), "M870");
  EXPECT_EQ(lockerNames(), "SCAR-H,G17");
  EXPECT_EQ(stored(Inventory), ids({"SCAR-H", "G17"}));
  EXPECT_FALSE(locker->Withdrawable);
  run(0.25);
  EXPECT_TRUE(locker->Withdrawable);
  EXPECT_EQ(positions(), "01");
  run(1);
  EXPECT_EQ(heldName(), "M870");
  EXPECT_EQ(stored(Player_Equipped_Weapons), ids({"M870"}));
}

// A weapon the catalogue does not know today (a broken content update) is not taken away: its id
// stays at its place in the list (the second) when the list is written back.
TEST_F(Locker, AnIdTheCatalogueDoesNotKnowSurvivesAWithdrawalInItsPlace) {
  eng::Prefs::SetString(Inventory, ids({"M870"}) + "99," + ids({"G17"}));
  build();
  EXPECT_EQ(lockerNames(), "M870,G17");
  show(lockerScreen.canvas);
  click(locker->buttons[0].get());
  EXPECT_EQ(slotNames(), "M870");
  EXPECT_EQ(stored(Inventory), ids({"G17"}) + "99,");
}

TEST_F(Locker, WithBothSlotsFullTheWeaponInHandTakesTheWithdrawnOnesPlace) {
  eng::Prefs::SetString(Inventory, ids({"M870", "SCAR-H"}));
  build();
  carry({"AKM", "G17"});
  ASSERT_EQ(heldName(), "AKM");
  locker->SelectWeapon(0);
  EXPECT_EQ(lockerNames(), "SCAR-H,AKM");
  EXPECT_EQ(locker->buttons.back()->name, "Locker_Item_AKM");
  EXPECT_EQ(slotNames(), "G17,M870");
  EXPECT_EQ(stored(Inventory), ids({"SCAR-H", "AKM"}));
  run(0.3);
  EXPECT_EQ(positions(), "01");
  EXPECT_EQ(stored(Player_Equipped_Weapons), ids({"G17", "M870"}));
  // With nothing in hand, slot 1 goes into the locker: never a third weapon, never one on the ground.
  slots->Current_Weapon_Check();
  locker->SelectWeapon(0);
  EXPECT_EQ(slotNames(), "M870,SCAR-H");
  EXPECT_EQ(lockerNames(), "AKM,G17");
}

TEST_F(Locker, RefusedWithdrawalsChangeNothing) {
  eng::Prefs::SetString(Inventory, ids({"AKM", "G17", "M870"}));
  build();
  carry({"AKM"});
  // The same catalogue weapon is carried already.
  locker->SelectWeapon(0);
  game::Pop_UP* pop = game::Pop_UP::SharedInstance.get();
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(pop->canvas->enabled());
  EXPECT_EQ(pop->Message->text, "Weapon Already Equipped");
  EXPECT_EQ(pop->Title->text, "AKM");
  EXPECT_EQ(lockerNames(), "AKM,G17,M870");
  EXPECT_EQ(slotNames(), "AKM");
  // A second tap within the cool-down, and a card position that no longer exists.
  locker->SelectWeapon(1);
  locker->SelectWeapon(1);
  EXPECT_EQ(lockerNames(), "AKM,M870");
  run(0.3);
  locker->SelectWeapon(2);
  locker->SelectWeapon(-1);
  EXPECT_EQ(lockerNames(), "AKM,M870");
  EXPECT_EQ(slotNames(), "AKM,G17");
  EXPECT_EQ(log.count(std::string(kClicked) + "1"), 1);
}

TEST_F(Locker, ACardWithdrawsOncePerTapHoweverOftenTheListWasRebuilt) {
  eng::Prefs::SetString(Inventory, ids({"M870", "SCAR-H", "G17"}));
  build();
  for (int i = 0; i < 5; ++i) locker->ReScan_Inventory();
  show(lockerScreen.canvas);
  EXPECT_EQ(locker->buttons[1]->getComponent<eng::Button>()->onClick.count(), 1);
  eng::Object* g17 = locker->buttons[2].get();
  click(locker->buttons[1].get());
  EXPECT_EQ(lockerNames(), "M870,G17");
  run(0.3);
  // The G17's card was at 2; the tap reads its position now.
  click(g17);
  EXPECT_EQ(lockerNames(), "M870");
  EXPECT_EQ(slotNames(), "SCAR-H,G17");
  EXPECT_EQ(log.count(std::string(kClicked) + "1"), 2);
}

TEST_F(Locker, DepositTakesTheWeaponInHandOnly) {
  build();
  carry({"AKM", "G17"});
  show(lockerScreen.canvas);
  click(lockerScreen.deposit->object());
  EXPECT_EQ(lockerNames(), "AKM");
  EXPECT_EQ(locker->buttons.size(), 1u);
  EXPECT_EQ(stored(Inventory), ids({"AKM"}));
  EXPECT_EQ(slotNames(), "G17");
  EXPECT_EQ(heldName(), "G17");
  slots->Current_Weapon_Check();
  locker->DepositWeapon();
  EXPECT_EQ(lockerNames(), "AKM");
  EXPECT_EQ(locker->buttons.size(), 1u);
  // The next start brings the stored weapons back where they were.
  run(0.3);
  engine.destroySceneObjects();
  frames(1);
  eng::Object::create("Item Database")->addComponent<game::ItemDatabase>();
  build();
  EXPECT_EQ(lockerNames(), "AKM");
  EXPECT_EQ(slotNames(), "G17");
}

}  // namespace
}  // namespace arsenaltest
