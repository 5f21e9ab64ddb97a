// Paid refills (AddAmmo, AddHealth), the ammunition crate and the samples dispenser: what a hold of
// interact buys or feeds, the prompt while the soldier stands there, the weapon a full bar draws.
#include "arsenal_fixture.h"
#include "game/player/Player_Health.h"

namespace arsenaltest {
namespace {

// Counts physics steps, so a hold lasts exactly so many.
struct StepCounter : eng::Component {
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

class Supplies : public Arsenal {
 protected:
  StepCounter* stepper = nullptr;
  void counters(int primary, int secondary, int rounds) {
    inventory->CurrentPrimaryMags = primary;
    inventory->CurrentSecondaryMags = secondary;
    inventory->CurrentBoltActionNShotgunMags = rounds;
  }
  std::string counters() const {
    return std::to_string(inventory->CurrentPrimaryMags) + "," + std::to_string(inventory->CurrentSecondaryMags) + "," +
           std::to_string(inventory->CurrentBoltActionNShotgunMags);
  }
  // The rows below are written for a vest holding 6 magazines and 48 rounds; set once the outfit's
  // restore (one second in) has put on the stored vest.
  void wearTableVest() {
    run(1.1);
    inventory->MaxMags = 6;
    inventory->MaxRounds = 48;
  }
  void fund(int dollars) {
    dh->Dollars = dollars;
    dh->setDollars();
  }
  // Walks the soldier (by a step of the hand of the test) into a service's area.
  void standAt(eng::Object* area) {
    soldier->transform().setPosition(eng::Vec3(area->transform().position().x, 0.05f, 0));
    run(0.1);
  }
  // Holds interact for exactly `steps` physics steps (a frame at 60 fps holds at most one).
  void holdInteract(int steps) {
    if (!stepper) stepper = eng::Object::create("Steps")->addComponent<StepCounter>();
    controls->Interact_buttonDown();
    const int end = stepper->steps + steps;
    while (stepper->steps < end) frames(1);
    controls->Interact_buttonUp();
  }
};

TEST_F(Supplies, PaidRefillsPayForEachCounterTheyFillAndNeverGoBelowZero) {
  struct Row {
    const char* situation;
    int dollars, price;
    int primary, secondary, rounds;
    int dollarsAfter;
    const char* after;
  } rows[] = {
      {"the balance covers one of three", 50, 30, 5, 5, 40, 20, "6,5,40"},
      {"it covers all three", 50, 10, 5, 5, 40, 20, "6,6,50"},
      {"only what is below its maximum is paid", 50, 10, 6, 5, 48, 40, "6,6,48"},
      {"short from the start", 20, 30, 0, 0, 0, 20, "0,0,0"},
      {"all full", 50, 10, 6, 6, 48, 50, "6,6,48"},
  };
  build();
  wearTableVest();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.situation);
    fund(r.dollars);
    counters(r.primary, r.secondary, r.rounds);
    inventory->AddAmmo(r.price);
    EXPECT_EQ(dh->Dollars, r.dollarsAfter);
    EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Dollars), r.dollarsAfter);
    EXPECT_EQ(counters(), r.after);
  }
}

TEST_F(Supplies, AddHealthHealsOnlyAWoundedSoldier) {
  build();
  game::Player_Health* health = soldier->getComponent<game::Player_Health>();
  fund(40);
  health->currentHealth = health->baseHealth;
  inventory->AddHealth(15);
  EXPECT_EQ(dh->Dollars, 40);
  EXPECT_EQ(health->currentHealth, health->baseHealth);
  health->currentHealth = health->baseHealth - 20;
  inventory->AddHealth(15);
  EXPECT_EQ(dh->Dollars, 25);
  EXPECT_GT(health->currentHealth, health->baseHealth - 20);
  fund(10);
  const float before = health->currentHealth;
  inventory->AddHealth(15);
  EXPECT_EQ(dh->Dollars, 10);
  EXPECT_EQ(health->currentHealth, before);
}

TEST_F(Supplies, TheCrateSellsABundleEveryFiveStepsOfHoldingWhileSomethingIsShort) {
  struct Row {
    const char* situation;
    int dollars;
    int primary, secondary, rounds;
    int steps;
    int dollarsAfter;
    const char* after;
    int shortLines;
  } rows[] = {
      // Two bundles, then the line at every fifth step.
      {"25 Dollars and 20 rounds", 25, 6, 6, 20, 25, 5, "8,8,36", 3},
      // A full counter is filled past its maximum with the rest; then all are full.
      {"over the maximum", 100, 6, 5, 48, 20, 90, "7,6,56", 0},
      {"all full", 100, 6, 6, 48, 20, 100, "6,6,48", 0},
      {"let go at the fourth step", 100, 0, 0, 0, 4, 100, "0,0,0", 0},
  };
  build();
  wearTableVest();
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(cratePrompt.canvas->enabled());
  standAt(crateArea);
  EXPECT_TRUE(cratePrompt.canvas->enabled());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.situation);
    log.clear();
    fund(r.dollars);
    counters(r.primary, r.secondary, r.rounds);
    holdInteract(r.steps);
    EXPECT_EQ(dh->Dollars, r.dollarsAfter);
    EXPECT_EQ(counters(), r.after);
    EXPECT_EQ(log.count("Not Enough Dollars for AMMO"), r.shortLines);
    run(0.05);
    EXPECT_EQ(cratePrompt.ring->fillAmount(), 0);
  }
  soldier->transform().setPosition(eng::Vec3(0, 0.05f, 0));
  run(0.1);
  EXPECT_FALSE(cratePrompt.canvas->enabled());
}

class Dispenser : public Supplies {
 protected:
  eng::Image* bar() const { return dispenserPrompt.bar; }
  // Holds interact for `n` completed holds of five steps each.
  void feed(int n) { holdInteract(5 * n); }
  std::string prizes() const { return names(dispenser->weapons); }
};

TEST_F(Dispenser, EachHoldFeedsOneSampleForTheBonusAndAHundredthOfTheBar) {
  struct Row {
    const char* situation;
    int samples, steps;
    int dollarsAfter, samplesAfter;
    float barAfter;
    int noSamples;
  } rows[] = {
      {"three Samples, three holds", 3, 15, 15, 0, 0.03f, 0},
      {"the fourth hold finds none", 3, 20, 15, 0, 0.03f, 1},
      {"none at all", 0, 10, 0, 0, 0, 2},
      {"let go at the fourth step", 3, 4, 0, 3, 0, 0},
  };
  build();
  dispenser->bonus_dollas = 5;
  EXPECT_FALSE(dispenserPrompt.canvas->enabled());
  standAt(dispenserArea);
  EXPECT_TRUE(dispenserPrompt.canvas->enabled());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.situation);
    log.clear();
    dh->Samples = r.samples;
    dh->setSamples();
    fund(0);
    bar()->setFillAmount(0);
    holdInteract(r.steps);
    EXPECT_EQ(dh->Dollars, r.dollarsAfter);
    EXPECT_EQ(dh->Samples, r.samplesAfter);
    EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Samples), r.samplesAfter);
    EXPECT_NEAR(bar()->fillAmount(), r.barAfter, 1e-6);
    EXPECT_EQ(log.count("No Samples to Deposit"), r.noSamples);
    run(0.05);
    EXPECT_EQ(dispenserPrompt.ring->fillAmount(), 0);
  }
}

TEST_F(Dispenser, TheBarIsFullAtTheHundredAndFirstSampleAndTheNextHoldDrawsAPrize) {
  build({}, {"HK416"}, true);
  dh->Samples = 200;
  standAt(dispenserArea);
  feed(100);
  EXPECT_LT(bar()->fillAmount(), 1.0f);
  EXPECT_EQ(slots->weapons.size(), 0u);
  feed(1);
  EXPECT_EQ(bar()->fillAmount(), 1.0f);
  EXPECT_EQ(log.count("Initiating WeaponPool Selection"), 0);
  feed(1);
  EXPECT_EQ(log.count("Initiating WeaponPool Selection"), 1);
  EXPECT_EQ(log.count("Spawning Selected Weapon number 0 and resulted number is 0"), 1);
  EXPECT_NEAR(bar()->fillAmount(), 0.01f, 1e-6);
  EXPECT_EQ(dh->Samples, 200 - 102);
  EXPECT_EQ(slotNames(), "HK416");
  EXPECT_EQ(prizes(), "");
}

TEST_F(Dispenser, AFullBarDrawsFromWhatIsLeftAndFromAnEmptyStockNothing) {
  build({}, {"P90"}, true);
  carry({"AKM", "G17"});
  dh->Samples = 0;
  standAt(dispenserArea);
  // The prize while two are carried: the weapon in hand goes into the locker.
  bar()->setFillAmount(1);
  feed(1);
  EXPECT_EQ(log.count("No Samples to Deposit"), 1);
  EXPECT_EQ(log.count("Weapons Inventory is full, depositing your current equipped excess weapon on your storage to not lose it"), 1);
  EXPECT_EQ(slotNames(), "G17,P90");
  EXPECT_EQ(lockerNames(), "AKM");
  EXPECT_EQ(eng::Prefs::GetString(game::PrefKeys::Inventory), ids({"AKM"}));
  run(0.3);
  EXPECT_EQ(eng::Prefs::GetString(game::PrefKeys::Player_Equipped_Weapons), ids({"G17", "P90"}));
  // Nothing left to win: the full bar is spent on nothing.
  bar()->setFillAmount(1);
  feed(1);
  EXPECT_EQ(log.count("Initiating WeaponPool Selection"), 2);
  EXPECT_EQ(dispenser->result, 0);
  EXPECT_EQ(bar()->fillAmount(), 0);
  EXPECT_EQ(slotNames(), "G17,P90");
}

TEST_F(Dispenser, EveryPrizeIsWonOnceWhateverTheDraws) {
  build();
  ASSERT_EQ(dispenser->weapons.size(), 5u);
  int epic = 0;
  for (auto& w : dispenser->weapons) epic += w->getComponent<game::Show_UI>()->rarity >= 4;
  EXPECT_EQ(epic, 1);
  std::string won;
  for (int i = 0; i < 6; ++i) {
    slots->weapons.clear();
    dispenser->WeaponPool();
    if (!slots->weapons.empty()) won += slots->weapons.back()->name + ",";
  }
  EXPECT_TRUE(dispenser->weapons.empty());
  for (const char* prize : {"mini-UZI", "P90", "M1-GARAND", "HK416", "MDR"})
    EXPECT_NE(won.find(std::string(prize) + ","), std::string::npos) << prize;
}

}  // namespace
}  // namespace arsenaltest
