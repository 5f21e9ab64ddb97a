// The weapon shop: prices (as the card shows them and as a purchase charges them), buying into the
// gun locker, the cool-down, short balances, the operator-level locks, selling the weapon in hand,
// and Samples exchanged for Dollars while the exchange button is held.
#include "arsenal_fixture.h"
#include "engine/audio/audio_clips.h"

namespace arsenaltest {
namespace {

using game::PrefKeys::Inventory;
using game::PrefKeys::Player_Equipped_Weapons;

class Shop : public Arsenal {
 protected:
  game::Shop_UI_Weapon_Description* entry(size_t i) const {
    eng::Object* c = i < shop->buttons.size() ? shop->buttons[i].get() : nullptr;
    return c ? c->getComponent<game::Shop_UI_Weapon_Description>() : nullptr;
  }
  std::string stockNames() const { return names(shop->weapons); }
  void setLevel(int level) {
    game::Level::SharedInstance->level = level;
  }
  void fund(int dollars) {
    dh->Dollars = dollars;
    dh->setDollars();
  }
  eng::Text* notice() const { return dh->Insuffy_Text.get(); }
};

TEST(ShopPrices, BuyAndSellFollowTheWeaponsValues) {
  struct Row {
    float damage, fireRate;
    int penetration, rarity, calibre;
    int buy, sell;
  } rows[] = {
      {10, 5, 2, 3, 2, 1800, 50},
      {7, 1, 1, 1, 1, 7, 3},       // the sale drops the remainder of the halving
      {2.5f, 1, 1, 1, 1, 2, 1},    // halves go to even: 2.5 is 2 ...
      {3.5f, 1, 1, 1, 1, 4, 2},    // ... and 3.5 is 4
      {24, 3.5f, 1, 0, 1, 0, 42},  // a rarity outside 1..5 still prices by its square
  };
  for (const Row& r : rows) {
    game::PlayerShoot w;
    w.damage = r.damage;
    w.fireRate = r.fireRate;
    w.penetrating_Power = r.penetration;
    w.Caliber_Category = r.calibre;
    EXPECT_EQ(game::Shop_Inventory::BuyPrice(w, r.rarity), r.buy) << r.damage;
    EXPECT_EQ(game::Shop_Inventory::SellPrice(w), r.sell) << r.damage;
  }
}

TEST_F(Shop, EveryCatalogueWeaponCostsWhatItsCardShowsAndEndsInTheLocker) {
  build();
  setLevel(100);
  shop->ReScan_Inventory();
  const size_t catalogue = game::WeaponCatalogue::Shared().records().size();
  ASSERT_EQ(shop->weapons.size(), catalogue);
  // Stocked by the operator level each asks for.
  for (size_t i = 1; i < catalogue; ++i)
    EXPECT_LE(shop->weapons[i - 1]->getComponent<game::Show_UI>()->Level,
              shop->weapons[i]->getComponent<game::Show_UI>()->Level);
  fund(1000000000);
  std::vector<std::string> bought;
  while (!shop->weapons.empty()) {
    const std::string name = shop->weapons[0]->name;
    SCOPED_TRACE(name);
    game::Shop_UI_Weapon_Description* card = entry(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(shop->buttons[0]->name, "Shop_Item_" + name);
    EXPECT_EQ(card->Price->text, std::to_string(card->Weapon_Price));
    const int before = dh->Dollars;
    shop->SelectWeapon(0);
    EXPECT_EQ(before - dh->Dollars, card->Weapon_Price);
    EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Dollars), dh->Dollars);
    bought.push_back(name);
    run(0.8);
  }
  EXPECT_EQ(locker->weapons.size(), catalogue);
  EXPECT_TRUE(slots->weapons.empty());
  EXPECT_FALSE(eng::Prefs::HasKey(Player_Equipped_Weapons));
  std::string expected;
  for (const std::string& n : bought) expected += std::to_string(idOf(n)) + ",";
  EXPECT_EQ(stored(Inventory), expected);
}

TEST_F(Shop, APurchaseWithTwoCarriedLeavesAllThreeInTheLocker) {
  build({"M9_Berretta", "G17"}, {}, true);
  carry({"AKM", "MP5"});
  fund(88);
  ASSERT_EQ(stockNames(), "M9_Berretta,G17");
  shop->SelectWeapon(1);
  EXPECT_EQ(dh->Dollars, 0);
  EXPECT_EQ(notice()->text, "TRANSACTION SUCCESSFUL");
  EXPECT_EQ(stockNames(), "M9_Berretta");
  EXPECT_EQ(slotNames(), "MP5,G17");
  EXPECT_EQ(lockerNames(), "AKM");
  run(1);
  EXPECT_TRUE(slots->weapons.empty());
  EXPECT_EQ(lockerNames(), "AKM,MP5,G17");
  EXPECT_EQ(stored(Inventory), ids({"AKM", "MP5", "G17"}));
  EXPECT_FALSE(eng::Prefs::HasKey(Player_Equipped_Weapons));
  EXPECT_EQ(entry(0)->WEAPON_POS, 0);
}

TEST_F(Shop, RefusedPurchasesChangeNothing) {
  build({"M9_Berretta", "G17", "M870"}, {}, true);
  setLevel(10);
  fund(100);
  // Short of Dollars.
  shop->SelectWeapon(2);
  EXPECT_EQ(dh->Dollars, 100);
  EXPECT_EQ(notice()->text, "INSUFFICIENT FUNDS");
  EXPECT_EQ(log.count("Not Enough Dollars"), 1);
  // A second purchase within the cool-down, and an entry position that has gone.
  shop->SelectWeapon(0);
  EXPECT_EQ(dh->Dollars, 16);
  shop->SelectWeapon(0);
  EXPECT_EQ(dh->Dollars, 16);
  run(0.6);
  shop->SelectWeapon(5);
  shop->SelectWeapon(-1);
  EXPECT_EQ(stockNames(), "G17,M870");
  EXPECT_EQ(dh->Dollars, 16);
  EXPECT_EQ(lockerNames(), "M9_Berretta");
}

TEST_F(Shop, ALockedEntryTakesNoTapAndItsLockLiftsAtTheNextRebuild) {
  build({"M9_Berretta", "M870", "G17"}, {}, true);
  fund(1000);
  show(shopScreen.canvas);
  game::Shop_UI_Weapon_Description* m870 = entry(1);
  ASSERT_NE(m870, nullptr);
  EXPECT_EQ(m870->Locked_Level, 3);
  EXPECT_TRUE(m870->Locked_Button->activeSelf());
  EXPECT_EQ(m870->Locked_Button_Level_Text->text, "OPERATOR LEVEL 3 TO UNLOCK");
  EXPECT_FALSE(entry(0)->Locked_Button->activeSelf());
  click(shop->buttons[1].get());
  EXPECT_EQ(dh->Dollars, 1000);
  EXPECT_EQ(stockNames(), "M9_Berretta,M870,G17");
  // Levelling up lifts nothing until the list is rebuilt: the next purchase's cool-down.
  setLevel(3);
  EXPECT_TRUE(m870->Locked_Button->activeSelf());
  click(shop->buttons[0].get());
  EXPECT_EQ(dh->Dollars, 916);
  run(0.6);
  EXPECT_FALSE(m870->Locked_Button->activeSelf());
  click(m870->object());
  EXPECT_EQ(dh->Dollars, 916 - 640);
}

TEST_F(Shop, SellingTheWeaponInHandPaysHalfItsRoundedProductAndListsIt) {
  build({"M9_Berretta"}, {}, true);
  fund(0);
  carry({"AKM", "M870"});
  show(shopScreen.canvas);
  click(shopScreen.sell->object());
  EXPECT_EQ(dh->Dollars, 320);
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Dollars), 320);
  EXPECT_EQ(stockNames(), "M9_Berretta,AKM");
  EXPECT_EQ(slotNames(), "M870");
  EXPECT_EQ(heldName(), "M870");
  game::Shop_UI_Weapon_Description* akm = entry(1);
  ASSERT_NE(akm, nullptr);
  EXPECT_EQ(akm->WEAPON_POS, 1);
  EXPECT_EQ(akm->Item_Name->text, "AKM");
  // Its lock shows at once (level 0 against the rifle's 7): no tap buys it before the next rebuild.
  EXPECT_TRUE(akm->Locked_Button->activeSelf());
  EXPECT_EQ(akm->Locked_Button_Level_Text->text, "OPERATOR LEVEL 7 TO UNLOCK");
  EXPECT_FALSE(shop->weapons[1]->activeSelf());
  EXPECT_EQ(shop->weapons[1]->parent(), shopArea);
  // Nothing in hand: nothing is sold.
  slots->Current_Weapon_Check();
  shop->DepositWeapon();
  EXPECT_EQ(dh->Dollars, 320);
  EXPECT_EQ(stockNames(), "M9_Berretta,AKM");
}

TEST_F(Shop, HoldingExchangeTurnsOneSampleIntoDollarsEveryTenFrames) {
  struct Row {
    int samples, frames;
    int samplesAfter, dollarsAfter;
    const char* noticeText;
  } rows[] = {
      {5, 25, 3, 50, ""},
      {1, 30, 0, 25, "INSUFFICIENT FUNDS"},  // the tenth frame pays, the twentieth finds none left
      {4, 9, 4, 0, ""},                      // let go before the ring is full
  };
  build();
  show(shopScreen.canvas);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.samples);
    dh->Samples = r.samples;
    dh->setSamples();
    fund(0);
    notice()->text = "";
    press(shopScreen.exchange->object());
    frames(r.frames);
    EXPECT_TRUE(shop->Samples_Interacting);
    release(shopScreen.exchange->object());
    frames(1);
    EXPECT_EQ(dh->Samples, r.samplesAfter);
    EXPECT_EQ(dh->Dollars, r.dollarsAfter);
    EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Samples), r.samplesAfter);
    EXPECT_EQ(notice()->text, r.noticeText);
    EXPECT_FALSE(shop->Samples_Interacting);
    EXPECT_EQ(shopScreen.exchangeRing->fillAmount(), 0);
  }
}

TEST_F(Shop, TheBalancesAndTheShopFindEachOther) {
  build();
  EXPECT_EQ(dh->SI.get(), shop);
  EXPECT_EQ(shop->DH.get(), dh);
  EXPECT_EQ(shop->suppressed_sound, eng::AudioClips::get("shot_suppressed"));
}

}  // namespace
}  // namespace arsenaltest
