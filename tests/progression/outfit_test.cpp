// Outfits, armour and gear in the base: the restore one second in, the menu's level gate, armour
// bought up and sold down, the vest's maxima and holder, night vision across a wave start.
#include <set>

#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "flow/flow_fixture.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/arsenal/Sprite_Color_Handler.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/Player_Health.h"
#include "game/ui/Pop_UP.h"
#include "game/weapons/Magazine_Holder.h"

namespace {

// Runs the base scene from a seeded store and keeps pointers to the inventory, health, dollars and
// night vision light. They are looked up after the restore, so tests see the soldier already
// dressed; a test that starts the scene again has to look them up again.
class Outfit : public flowtest::Game {
 protected:
  game::PlayerInventory* inv = nullptr;
  game::Player_Health* health = nullptr;
  game::Dollars_Handler* dh = nullptr;
  eng::Light2D* light = nullptr;

  // The seed runs after the default weapon list is written and before the scene starts, so it can
  // override that list and the restore reads what it stored.
  void startBase(const std::function<void()>& seed = {}) {
    chooseSticks();
    eng::Prefs::SetString("Player_Equipped_Weapons", "1,");
    if (seed) seed();
    start("Base_v1");
    run(1.6);  // the restore runs one second in
    inv = game::FindWithTag<game::PlayerInventory>("Player");
    health = game::FindWithTag<game::Player_Health>("Player");
    dh = game::FindWithTag<game::Dollars_Handler>("Enemy Manager");
    ASSERT_TRUE(inv && health && dh);
    light = inv->SingleTube_NVG_MainLight.get();
    ASSERT_NE(light, nullptr);
  }
  std::string sprite(const eng::Ref<eng::SpriteRenderer>& r) const { return r ? r->sprite : ""; }
  int capacity() const { return game::Magazine_Holder::SharedInstance->Magazine_Holder_Capacity; }
  size_t spares() const { return game::Magazine_Holder::SharedInstance->PM.size(); }
  std::string popUpTitle() const {
    game::Pop_UP* p = game::Pop_UP::SharedInstance.get();
    return p && p->Title ? p->Title->text : "";
  }
  // The five figures a vest level sets together; expectArmour() checks them as a group, so a
  // change that moves only some of them fails.
  struct Armour {
    int mags, rounds, grenades, capacity;
    float base;
  };
  void expectArmour(const Armour& a, const std::string& where) {
    EXPECT_EQ(inv->MaxMags, a.mags) << where;
    EXPECT_EQ(inv->MaxRounds, a.rounds) << where;
    EXPECT_EQ(inv->Max_Grenades, a.grenades) << where;
    EXPECT_EQ(capacity(), a.capacity) << where;
    EXPECT_FLOAT_EQ(health->baseHealth, a.base) << where;
    // The holder may carry fewer magazines than it has room for, but after a smaller vest it must
    // not keep more.
    EXPECT_LE(spares(), static_cast<size_t>(a.capacity)) << where;
  }
};

TEST_F(Outfit, AFreshStoreWearsPieceZeroWithFullCounters) {
  // With no piece stored, the soldier starts on the lowest maxima, and the carried counts below
  // equal those maxima.
  startBase();
  EXPECT_EQ(inv->num_initial_Number_Helmet, 0);
  EXPECT_EQ(inv->num_pants, 0);
  EXPECT_NE(sprite(inv->Head).find("head_0"), std::string::npos);
  expectArmour({10, 24, 2, 10, 100}, "fresh");
  EXPECT_EQ(inv->CurrentPrimaryMags, 10);
  EXPECT_EQ(inv->CurrentBoltActionNShotgunMags, 24);
  EXPECT_EQ(inv->Current_Grenades, 2);
}

TEST_F(Outfit, TheRestoreTakesTheStoredPiecesAndIgnoresNumbersOffTheLists) {
  // Each helmet or vest level adds 50 to a base of 100. Vest 3 gives 250, as do helmet 2 and vest
  // 1 together (100 + 100 + 50). Numbers below zero or past the end of a list fall back to piece
  // 0, which leaves 100.
  struct Case {
    int helmet, vest, pants;
    int wantHelmet, wantVest, wantPants;
    float base;
  } cases[] = {{0, 3, 2, 0, 3, 2, 250}, {2, 1, 0, 2, 1, 0, 250}, {-4, 99, 7, 0, 0, 0, 100}};
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.helmet) + "/" + std::to_string(c.vest) + "/" + std::to_string(c.pants);
    // A restart, as after death: the kept soldier goes, the store stays.
    if (inv) eng::destroy(inv->object());
    frames(1);
    // The reset has to come before startBase(), which writes the weapon list itself; the other way
    // round would wipe the list and the seed.
    eng::Prefs::reset();
    startBase([&] {
      eng::Prefs::SetInt("Helmet_num", c.helmet);
      eng::Prefs::SetInt("Vest_num", c.vest);
      eng::Prefs::SetInt("Pants_num", c.pants);
    });
    EXPECT_EQ(inv->num_initial_Number_Helmet, c.wantHelmet) << where;
    EXPECT_EQ(inv->num_initial_Number_Vest, c.wantVest) << where;
    // The trousers are checked through the leg's sprite name, so this covers what is drawn and not
    // just a stored number.
    EXPECT_NE(sprite(inv->_Leg1).find("trousers_" + std::to_string(c.wantPants)), std::string::npos) << where;
    EXPECT_FLOAT_EQ(health->baseHealth, c.base) << where;
    // The restore fills him up to it.
    EXPECT_FLOAT_EQ(health->currentHealth, c.base) << where;
  }
}

TEST_F(Outfit, HelmetUpgradesCostAPriceEachAndStopAtTwo) {
  startBase();
  dh->Dollars = 5000;
  inv->Upgrade_Helmet(1, inv->Helmet_Price);
  inv->Upgrade_Helmet(1, inv->Helmet_Price);
  EXPECT_EQ(dh->Dollars, 5000 - 2 * 750);
  EXPECT_EQ(inv->num_initial_Number_Helmet, 2);
  EXPECT_FLOAT_EQ(health->baseHealth, 200);
  // 3500 dollars are left, more than the 750 price, so it is the limit of two that refuses this
  // call. Nothing is charged and the helmet stays at 2.
  inv->Upgrade_Helmet(1, inv->Helmet_Price);
  EXPECT_EQ(dh->Dollars, 5000 - 2 * 750);
  EXPECT_EQ(dh->Insuffy_Text->text, "INSUFFICIENT FUNDS");
  // Paid for, so no level gate: the helmet is on and stored.
  EXPECT_EQ(eng::Prefs::GetInt("Helmet_num"), 2);
  EXPECT_EQ(inv->current_Color, eng::Color(0, 1, 1, 1));
}

TEST_F(Outfit, Vest3DownToZeroByTheMenuAndByDowngrades) {
  startBase();
  dh->Dollars = 0;
  // Check_Level() sets the operator level that the menu picks after it are held to; 0 lets a fresh
  // operator choose any piece.
  inv->Check_Level(0);
  inv->Select_PlateCarrier(3);
  expectArmour({21, 36, 6, 21, 250}, "vest 3");
  // Putting on the larger vest also fills the holder, here from 10 places to 21.
  EXPECT_EQ(spares(), 21u);
  // By downgrades: a piece chosen free in the menu sells for nothing.
  const Armour steps[] = {{14, 24, 4, 14, 200}, {12, 28, 3, 12, 150}, {10, 24, 2, 10, 100}};
  for (const Armour& a : steps) {
    inv->Downgrade_Vest(1, inv->Vest_Price);
    expectArmour(a, "downgrade to " + std::to_string(inv->num_initial_Number_Vest));
  }
  EXPECT_EQ(dh->Dollars, 0);
  inv->Downgrade_Vest(1, inv->Vest_Price);  // at 0: nothing
  EXPECT_EQ(inv->num_initial_Number_Vest, 0);
  // By the menu, from 3 back to 0.
  inv->Select_PlateCarrier(3);
  inv->Select_PlateCarrier(0);
  expectArmour({10, 24, 2, 10, 100}, "menu 0");
  // Health has to be set from the piece worn and not added on each pick; otherwise repeated trips
  // between vest 3 and vest 0 would drift away from 100.
  inv->Select_PlateCarrier(3);
  inv->Select_PlateCarrier(0);
  EXPECT_FLOAT_EQ(health->baseHealth, 100);  // back and forth raises nothing
}

TEST_F(Outfit, ABoughtLevelIsRefundedOnceAndSurvivesARestart) {
  startBase();
  dh->Dollars = 1000;
  // The price takes all 1000 dollars, so whatever is in the account at the end can only be a
  // refund.
  inv->Upgrade_Vest(1, inv->Vest_Price);
  EXPECT_EQ(dh->Dollars, 0);
  EXPECT_EQ(inv->MaxMags, 12);
  // The store is not reset here, so the vest level and the count of bought levels both have to
  // come back from it.
  start("Base_v1");
  run(1.6);
  inv = game::FindWithTag<game::PlayerInventory>("Player");
  dh = game::FindWithTag<game::Dollars_Handler>("Enemy Manager");
  EXPECT_EQ(inv->num_initial_Number_Vest, 1);
  EXPECT_EQ(inv->Vest_Bought, 1);
  inv->Select_PlateCarrier(2);  // a free menu pick keeps what was bought
  // Two steps down, from 2 to 0, but one bought level: the refund is 1000 and not 2000.
  inv->Downgrade_Vest(1, inv->Vest_Price);
  inv->Downgrade_Vest(1, inv->Vest_Price);
  EXPECT_EQ(dh->Dollars, 1000);
  EXPECT_EQ(inv->num_initial_Number_Vest, 0);
}

TEST_F(Outfit, TheMenusLevelGateShowsThePopUpAndLetsTheMaskThrough) {
  startBase();
  inv->Check_Level(8);
  inv->Select_Head(1);
  EXPECT_EQ(popUpTitle(), "Operator Level is too low");
  EXPECT_EQ(game::Pop_UP::SharedInstance->Message->text,
            "Operator Level not met Kindly elevate your operator to: 8 please.");
  EXPECT_EQ(inv->num_initial_Number_Helmet, 0);
  // The same gate of 8 still stands, yet piece 3 passes it. It gives 150 over the base of 100.
  inv->Select_Head(3);
  EXPECT_EQ(inv->num_initial_Number_Helmet, 3);
  EXPECT_FLOAT_EQ(health->baseHealth, 250);
}

TEST_F(Outfit, NightVisionAcrossAWaveStartAndTwoToggles) {
  startBase();
  // Taken before the first toggle, because night vision recolours this same light and has to give
  // back these exact values.
  const eng::Color before = light->color;
  const float intensity = light->intensity;
  inv->NVG_toggle();
  EXPECT_TRUE(inv->NVG);
  EXPECT_EQ(light->color, eng::Color(0, 1, 0, 1));
  EXPECT_TRUE(inv->SingleTube_Canvas->activeSelf());
  EXPECT_NE(sprite(inv->Head).find("_down"), std::string::npos);
  frames(1);
  // The wave start's call: the normal view, the visor up and the flag cleared.
  inv->Deactivate_NVG();
  EXPECT_FALSE(inv->NVG);
  EXPECT_EQ(light->color, before);
  EXPECT_FALSE(inv->SingleTube_Canvas->activeSelf());
  EXPECT_EQ(sprite(inv->Head).find("_down"), std::string::npos);
  // The next toggle turns it on again (not off), and two toggles give the light back.
  inv->NVG_toggle();
  EXPECT_TRUE(inv->NVG);
  // Had the wave start left the green tint in place, the toggle before this one could have saved
  // it as the normal view, and this one would bring back green.
  inv->NVG_toggle();
  EXPECT_EQ(light->color, before);
  EXPECT_FLOAT_EQ(light->intensity, intensity);
  // A new head piece comes with night vision off.
  inv->NVG_toggle();
  inv->Check_Level(0);
  // Changing the head piece while night vision is on has to clear the flag and restore the light
  // together, or the green view would stay on with the flag off.
  inv->Select_Head(1);
  EXPECT_FALSE(inv->NVG);
  EXPECT_EQ(light->color, before);
}

TEST_F(Outfit, TheFlashlightLightsAheadOfTheAim) {
  startBase();
  ASSERT_NE(inv->flashlight_light.get(), nullptr);
  EXPECT_FALSE(inv->flashlight_light->enabled());
  // No frame runs between a toggle and its checks, so the light has to switch inside the call
  // itself.
  inv->flashlight_toggle();
  EXPECT_TRUE(inv->flashlight_on);
  EXPECT_TRUE(inv->flashlight_light->enabled());
  inv->flashlight_toggle();
  EXPECT_FALSE(inv->flashlight_light->enabled());
}

TEST(SpriteColours, TheTableAndEveryNumberComeUp) {
  // Numbers 5 and 6 share one colour, so a colour cannot be turned back into its number.
  struct Case {
    int n;
    eng::Color c;
  } cases[] = {{1, {0, 0, 1, 1}},
               {5, {1, 0.92156863f, 0.015686275f, 1}},
               {6, {1, 0.92156863f, 0.015686275f, 1}},
               {9, {1, 0, 0, 1}},
               {11, {0, 0, 0, 1}}};
  for (const Case& c : cases) EXPECT_EQ(game::Sprite_Color_Handler::ColorFor(c.n), c.c) << c.n;
  eng::Engine engine;
  std::set<int> seen;
  // The number is read straight after the component is added. With an even draw over 11 numbers,
  // the chance that 400 pieces miss a given one is (10/11)^400, about 3 in 10^17, so the test does
  // not fail by bad luck.
  for (int i = 0; i < 400; ++i) {
    auto* h = eng::Object::create("Piece")->addComponent<game::Sprite_Color_Handler>();
    seen.insert(h->Color_Number);
  }
  // Eleven different whole numbers with 1 as the lowest and 11 as the highest can only be 1 to 11
  // without a gap.
  EXPECT_EQ(seen.size(), 11u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 11);
}

}  // namespace
