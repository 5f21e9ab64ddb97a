// The timed double boosts: the countdown and its read-outs, restarts, boosts side by side, and a
// boost carried by the kept soldier across a scene load but not across a restart.
#include <gtest/gtest.h>

#include <string>

#include "../flow/flow_fixture.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/arsenal/PickupManager.h"
#include "game/economy/CashMultiplier_Cooldown.h"
#include "game/economy/DamageMultiplier_Cooldown.h"
#include "game/economy/OperatorXP_Cooldown.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/WeaponXP_Cooldown.h"
#include "game/ui/UI_Manager.h"

namespace {

using game::Player_Buffs_Rewards_Handler;

// Boosts are timed by running a headless engine frame by frame and reading both the handler's
// fields and the text its readouts write. The fixture puts the handler on a bare object with two
// readouts beside it, and each test starts a boost, advances game time and compares. The last test
// uses the real scenes instead, to follow one handler through a load and then replace it.
class Boosts : public ::testing::Test {
 protected:
  eng::Engine engine;
  Player_Buffs_Rewards_Handler* boosts = nullptr;
  eng::Text* op = nullptr;
  eng::Text* cash = nullptr;

  template <class Readout>
  eng::Text* readout(const char* name) {
    eng::Object* o = eng::Object::create(name);
    eng::Text* t = o->addComponent<eng::Text>();
    o->addComponent<Readout>();
    return t;
  }
  void SetUp() override {
    boosts = eng::Object::create("Player")->addComponent<Player_Buffs_Rewards_Handler>();
    op = readout<game::OperatorXP_Cooldown>("Operator");
    cash = readout<game::CashMultiplier_Cooldown>("Cash");
    // The readouts need a frame to write their first text, which the countdown test expects to be
    // "Inactive".
    engine.runFrames(1);
  }
};

TEST(BoostReadout, FormatsMinutesAndSecondsOfTheTimePlusOne) {
  struct Case {
    float t;
    const char* shown;
  } cases[] = {{300, "05:01"}, {299.5f, "05:00"}, {299, "05:00"}, {298.9f, "04:59"}, {59.2f, "01:00"},
               {0.5f, "00:01"}, {0.001f, "00:01"}, {0, "Inactive"}, {-0.01f, "Inactive"}};
  for (const Case& c : cases) EXPECT_EQ(game::Boost_Cooldown_Readout::Format(c.t), c.shown) << c.t;
}

TEST_F(Boosts, AFiveMinuteBoostCountsDownToInactiveAndEndsOneFrameLate) {
  EXPECT_EQ(op->text, "Inactive");
  boosts->XPOp(300);
  // At 60 frames a second, 90 frames leave 298.5 s, shown as 04:59. Marks sit mid-second, away
  // from rounding, and must ascend because the loop runs only the difference.
  struct Mark {
    int frame;  // frames run since the boost started
    const char* shown;
  } marks[] = {{1, "05:00"}, {30, "05:00"}, {90, "04:59"}, {60 * 299 + 30, "00:01"}, {60 * 300 + 5, "Inactive"}};
  int ran = 0;
  for (const Mark& m : marks) {
    engine.runFrames(m.frame - ran);
    ran = m.frame;
    EXPECT_EQ(op->text, m.shown) << "after " << m.frame << " frames";
  }
  EXPECT_FALSE(boosts->x2Xp_Operator);
  EXPECT_EQ(boosts->x2Xp_Operator_Cooldown_time, 0);
  EXPECT_EQ(cash->text, "Inactive") << "the other boosts stay off";
}

TEST_F(Boosts, TheFlagStaysOnForTheFrameTheTimeRunsOut) {
  boosts->CashMult(0.05f);  // three frames of 1/60 s
  engine.runFrames(3);
  EXPECT_TRUE(boosts->x2Cash);
  EXPECT_LE(boosts->Cash_Cooldown, 0.0f);
  engine.runFrames(1);
  EXPECT_FALSE(boosts->x2Cash);
  EXPECT_EQ(boosts->Cash_Cooldown, 0.0f);
}

TEST_F(Boosts, ARestartResetsTheTimeAndTwoBoostsRunSideBySide) {
  boosts->CashMult(300);
  // The limit is an absolute time, hence the sum. Cash has about 200 s left here, so adding
  // instead of resetting would give 500.
  engine.runUntil(engine.time().time + 100);
  boosts->XPOp(300);
  boosts->CashMult(300);  // watched again: back to five minutes, not eight
  engine.runFrames(1);
  EXPECT_EQ(cash->text, "05:00");
  EXPECT_EQ(op->text, "05:00");
  // With the frame above, about 179.5 s remain, which reads 03:00.
  engine.runUntil(engine.time().time + 120.5);
  EXPECT_EQ(cash->text, "03:00");
  boosts->DamageMult(10);
  engine.runUntil(engine.time().time + 11);
  EXPECT_FALSE(boosts->x2Damage);
  EXPECT_TRUE(boosts->x2Cash);
  EXPECT_TRUE(boosts->x2Xp_Operator);
  EXPECT_FALSE(boosts->x2Xp_Weapon);
}

// Gives the scene test the full game fixture in place of the bare engine above.
class KeptBoosts : public flowtest::Game {};

TEST_F(KeptBoosts, ABoostEarnedInTheBaseLastsIntoTheWaveLevelButNotPastARestart) {
  chooseSticks();
  start("Base_v1");
  run(3);
  Player_Buffs_Rewards_Handler* boosts = Player_Buffs_Rewards_Handler::SharedInstance.get();
  ASSERT_NE(boosts, nullptr) << "the kept soldier carries the boosts";
  boosts->DamageMult(300);
  // Armed, so the gate asks nothing.
  game::FindWithTag<game::PickupManager>(game::Tags::Player)->ChooseWeapon(eng::Templates::instantiate("AKM"));
  run(10);
  game::FindWithTag<game::UI_Manager>(game::Tags::MainCamera)->Start_Load(1);
  ASSERT_TRUE(runUntilScene("Wave_Level", 20)) << scene();
  run(1);
  // The same pointer shows that the component itself survived the load, not a copy.
  ASSERT_EQ(Player_Buffs_Rewards_Handler::SharedInstance.get(), boosts);
  EXPECT_TRUE(boosts->x2Damage);
  // Eleven seconds were run besides the load, so a time reset by the load would be near 299 and
  // fail here.
  EXPECT_LT(boosts->Damage_Cooldown, 290.0f);
  EXPECT_GT(boosts->Damage_Cooldown, 280.0f);
  // The HUD's chip shows it, with its time left.
  eng::Object* chip = under(game::Tags::Android_Controls, "Boost_Damage");
  ASSERT_NE(chip, nullptr) << "the running boost's chip is shown";
  EXPECT_EQ(under(game::Tags::Android_Controls, "Boost_Cash"), nullptr) << "an idle boost has no chip";
  EXPECT_EQ(find(chip, "Time_Left")->getComponent<eng::Text>()->text.substr(0, 3), "04:");

  // A restart makes a fresh soldier: the boost is gone with him, and none is stored.
  eng::Ref<eng::Object> old = boosts->object();
  // The reference taken above tells later whether the old soldier is gone; the raw pointer must
  // not be used from here on.
  eng::destroy(boosts->object());
  frames(1);
  start("Base_v1");
  run(1);
  ASSERT_FALSE(old);
  Player_Buffs_Rewards_Handler* fresh = Player_Buffs_Rewards_Handler::SharedInstance.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->x2Damage);
  EXPECT_EQ(fresh->Damage_Cooldown, 0.0f);
}

}  // namespace
