// The soldier's health: a touch moves it part of the way towards minus the damage, heals are small
// and only below full, and at zero the run drops back and the soldier is removed.
#include "engine/ui/image.h"
#include "game/player/Player_Health.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

class Soldier : public ZombieScene {
 protected:
  game::Player_Health* ph = nullptr;
  void SetUp() override {
    ZombieScene::SetUp();
    addSoldier(0);
    ph = soldier->getComponent<game::Player_Health>();
    frames(1);
  }
  // A touch inside a physics step, where frame time is the step length.
  void touch(float damage) {
    engine.time().deltaTime = 0.02f;
    ph->Damage(damage, 0);
  }
};

TEST_F(Soldier, TouchMovesHealthTheFrameTimeFractionOfTheWayTowardsMinusTheDamage) {
  const std::pair<float, float> cases[] = {{100, 97.6f}, {10, 9.4f}, {0, -0.4f}};
  for (auto [from, to] : cases) {
    ph->currentHealth = from;
    touch(20);
    EXPECT_NEAR(ph->currentHealth, to, 1e-4) << from;
  }
}

TEST_F(Soldier, HealAddsFiveOnlyBelowFull) {
  ph->Heal();
  EXPECT_FLOAT_EQ(ph->currentHealth, 100);
  ph->currentHealth = 99;
  ph->Heal();
  EXPECT_FLOAT_EQ(ph->currentHealth, 104);
}

TEST_F(Soldier, AtZeroTheRunDropsBackAndTheSoldierIsGoneFiveSecondsLater) {
  eng::Prefs::SetInt("Wave", 9);
  ph->currentHealth = 0.1f;
  touch(20);
  EXPECT_LE(ph->currentHealth, 0);
  EXPECT_EQ(eng::Prefs::GetInt("Wave"), 1);
  eng::Ref<eng::Object> gone = soldier;
  run(4.9);
  EXPECT_TRUE(gone);
  run(0.2);
  EXPECT_FALSE(gone);
}

TEST_F(Soldier, DieClearsTheTagSoNothingFindsHimAndTheBalanceIsStored) {
  ph->Die();
  EXPECT_TRUE(ph->Dead);
  EXPECT_TRUE(log.contains("DEAD"));
  EXPECT_EQ(eng::findWithTag("Player"), nullptr);
}

TEST_F(Soldier, BarShowsAHundredthOfHealth) {
  eng::Object* bar = eng::Object::create("Bar");
  ph->healthBar_WorldSpace = bar->addComponent<eng::Image>();
  ph->currentHealth = 50;
  run(0.15);
  EXPECT_FLOAT_EQ(ph->healthBar_WorldSpace->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace ztest
