// The currencies: the pay for a hit, the first start of a fresh store, the read-outs and the money
// of a game that quits in the middle of a wave.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Level.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/rounding.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

// Checks the hit pay as bare arithmetic, then follows the balance through a Dollars_Handler in a
// small scene of tagged labels. The balance lives in three places that the tests compare: the
// handler's fields, the read-outs and the stored keys. Pay for hits changes the field first and
// reaches the store only with a save.
TEST(HitPay, AQuarterOfTheDamageRoundedHalfToEven) {
  // Ties go to the even neighbour: 2 gives 0.5 and pays 0, 6 gives 1.5 and pays 2, 10 gives 2.5
  // and pays 2, 14 gives 3.5 and pays 4.
  const std::pair<float, int> cases[] = {{2, 0}, {6, 2}, {10, 2}, {14, 4}, {18, 4}, {1, 0}, {3, 1}, {100, 25}, {0, 0}};
  for (auto [damage, dollars] : cases) EXPECT_EQ(game::Dollars_Handler::HitDollars(damage), dollars) << damage;
  // The rule holds below zero too, where -2 is the even neighbour of -2.5.
  EXPECT_EQ(game::RoundHalfToEven(-2.5), -2);
  EXPECT_EQ(game::RoundHalfToEven(2.4999), 2);
}

class Currencies : public ZombieScene {
 protected:
  game::Dollars_Handler* dh = nullptr;
  eng::Text* dollars = nullptr;
  eng::Text* samples = nullptr;
  eng::Text* notice = nullptr;
  eng::Image* panel = nullptr;

  void start() {
    // The labels and the panel carry their tags before the handler is added, so they are in the
    // scene when it first runs.
    dollars = label("Dollars_Text_UI");
    samples = label("Samples_Text_UI");
    notice = label("InsufficientFunds_Text");
    eng::Object* p = eng::Object::create("Notice");
    p->setTag("InsufficientFunds");
    panel = p->addComponent<eng::Image>();
    addSoldier(0);
    eng::Object* m = eng::Object::create("Enemy Manager");
    m->setTag("Enemy Manager");
    dh = m->addComponent<game::Dollars_Handler>();
    frames(2);
  }
  eng::Text* label(const char* tag) {
    eng::Object* o = eng::Object::create(tag);
    o->setTag(tag);
    return o->addComponent<eng::Text>();
  }
};

TEST_F(Currencies, FreshStoreStartsWith500DollarsAndNoSamplesAndKeepsBothKeys) {
  start();
  EXPECT_EQ(dollars->text, "$:500");
  EXPECT_EQ(samples->text, "S:0");
  EXPECT_TRUE(eng::Prefs::HasKey("Dollars"));
  EXPECT_TRUE(eng::Prefs::HasKey("Samples"));
  EXPECT_FALSE(panel->enabled());
  EXPECT_FALSE(notice->enabled());
}

TEST_F(Currencies, CashBoostDoublesThePayAndOperatorExperienceIsAQuarter) {
  eng::Object* lv = eng::Object::create("Level");
  auto* level = lv->addComponent<game::Level>();
  level->initial_xp_multiplier = 0.001f;
  start();
  // Added after the handler has already run two frames, so the boost has to work even when it
  // turns up late.
  auto* boosts = lv->addComponent<game::Player_Buffs_Rewards_Handler>();
  // The pay is doubled after rounding: 6 gives 1.5, rounds to 2 and pays 4, where doubling first
  // would pay 3.
  const std::pair<float, int> cases[] = {{2, 0}, {6, 4}, {10, 4}, {14, 8}};
  boosts->x2Cash = true;
  for (auto [damage, pay] : cases) {
    const int before = dh->Dollars;
    dh->HitReward(damage);
    EXPECT_EQ(dh->Dollars - before, pay) << damage;
  }
  // Experience takes the unrounded quarter and ignores the cash boost: 32 damage x 0.25 x 0.001 =
  // 0.008.
  EXPECT_NEAR(level->fill(), (2 + 6 + 10 + 14) * 0.25f * 0.001f, 1e-6);
  // Earned from damage, not stored yet.
  EXPECT_EQ(eng::Prefs::GetInt("Dollars"), 500);
}

TEST_F(Currencies, QuittingMidWaveKeepsTheDollarsEarnedFromDamage) {
  start();
  // Each hit pays 20 x 0.25 = 5, so ten of them lift 500 to 550.
  for (int i = 0; i < 10; ++i) dh->HitReward(20);
  EXPECT_EQ(dh->Dollars, 550);
  EXPECT_EQ(eng::Prefs::GetInt("Dollars"), 500);
  eng::Prefs::SaveForShutdown();
  EXPECT_EQ(eng::Prefs::GetInt("Dollars"), 550);
}

TEST_F(Currencies, NoticeShowsItsTextAndColourAndGoesWithTheNextHighlight) {
  start();
  dh->InsufficientFunds(dollars);
  EXPECT_TRUE(notice->enabled());
  EXPECT_EQ(notice->text, "INSUFFICIENT FUNDS");
  EXPECT_EQ(notice->color, game::Dollars_Handler::kRed);
  EXPECT_EQ(dollars->fontSize, 35);
  // Starting the next highlight is what takes the notice down; the label's own size and colour
  // settle a little later.
  dh->setDollars();
  run(0.12);
  EXPECT_FALSE(notice->enabled());
  EXPECT_FALSE(panel->enabled());
  run(0.3);
  EXPECT_EQ(dollars->fontSize, 30);
  EXPECT_EQ(dollars->color, game::Dollars_Handler::kWhite);
}

TEST_F(Currencies, ReadOutFollowsTheBalance) {
  start();
  // The fields are written directly, with no call to the handler, so the labels have to pick up
  // the change by themselves.
  dh->Dollars = 1234;
  dh->Samples = 7;
  run(0.05);
  EXPECT_EQ(dollars->text, "$:1234");
  EXPECT_EQ(samples->text, "S:7");
}

}  // namespace
}  // namespace ztest
