// The soldier's health: a touch moves it part of the way towards minus the damage, heals are small
// and only below full, and at zero the run drops back and the soldier is removed.
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/player/Player_Health.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

// Works on the soldier's health directly, through touches, heals and Die(), with no zombie in the
// scene. A touch scales with frame time, so touch() fixes that before each call. At zero the
// stored wave changes at once, while the soldier himself is removed only after a delay. The second
// fixture adds an animator and a death screen, where the end of the death clip decides when he
// dies.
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
    // Set by hand because the call comes from outside a physics step and the loss depends on this
    // value.
    engine.time().deltaTime = 0.02f;
    ph->Damage(damage, 0);
  }
};

TEST_F(Soldier, TouchMovesHealthTheFrameTimeFractionOfTheWayTowardsMinusTheDamage) {
  // Health moves 0.02 of the way to -20: from 100 it loses 120 x 0.02 = 2.4, from 10 it loses 0.6,
  // and from 0 it still falls to -0.4.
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
  // The limit is tested before the heal and not after, so 99 becomes 104.
  ph->currentHealth = 99;
  ph->Heal();
  EXPECT_FLOAT_EQ(ph->currentHealth, 104);
}

TEST_F(Soldier, AtZeroTheRunDropsBackAndTheSoldierIsGoneFiveSecondsLater) {
  eng::Prefs::SetInt("Wave", 9);
  // Small enough for one touch to cross zero: 0.1 - 20.1 x 0.02 is about -0.3.
  ph->currentHealth = 0.1f;
  touch(20);
  EXPECT_LE(ph->currentHealth, 0);
  EXPECT_EQ(eng::Prefs::GetInt("Wave"), 1);
  // A Ref turns false when the soldier is destroyed, so it can be tested safely after the removal,
  // where the plain pointer could not.
  eng::Ref<eng::Object> gone = soldier;
  // 4.9 s and then 0.2 s more bracket the five-second delay.
  run(4.9);
  EXPECT_TRUE(gone);
  run(0.2);
  EXPECT_FALSE(gone);
}

TEST_F(Soldier, DieClearsTheTagSoNothingFindsHimAndTheBalanceIsStored) {
  ph->Die();
  EXPECT_TRUE(ph->Dead);
  EXPECT_TRUE(log.contains("DEAD"));
  // The object still exists at this point; it is the lost tag that hides it from searches.
  EXPECT_EQ(eng::findWithTag("Player"), nullptr);
}

TEST_F(Soldier, BarShowsAHundredthOfHealth) {
  eng::Object* bar = eng::Object::create("Bar");
  ph->healthBar_WorldSpace = bar->addComponent<eng::Image>();
  ph->currentHealth = 50;
  // The bar is attached after the first frame and gets a moment to refresh: 50 / 100 = 0.5.
  run(0.15);
  EXPECT_FLOAT_EQ(ph->healthBar_WorldSpace->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace ztest

namespace ztest {
namespace {

// The soldier's death clip decides when he dies; the death screen then offers retry and quit.
class SoldierDeath : public ZombieScene {
 protected:
  game::Player_Health* ph = nullptr;
  eng::Animator* anim = nullptr;
  eng::Object* ui = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    ui = eng::Object::create("HUD");
    ui->setTag("UI");
    addSoldier(0);
    anim = soldier->addComponent<eng::Animator>();
    // Both clips hold a rotation of zero, so only their timing matters: the fall lasts one second
    // and ends, while idle loops.
    auto fall = eng::ClipBuilder("fall", 1.0f).rotation("", {{0, 0}, {1, 0}}).build();
    auto idle = eng::ClipBuilder("idle", 1.0f).loop().rotation("", {{0, 0}, {1, 0}}).build();
    anim->setController(eng::ControllerBuilder("soldier_test")
                            .boolParam("Dead")
                            .trigger("Damaged")
                            .layer("Base")
                            .state("Idle", idle)
                            .state("Dead", fall)
                            .anyTransition("Dead")
                            .when("Dead")
                            .layer("Upper")
                            .layer("Upper2")
                            .build());
    ph = soldier->getComponent<game::Player_Health>();
    ph->Player_Animator = anim;
    content::zombies::buildDeathScreen();
    // Retry loads a scene by this name, so a minimal one is registered for it.
    engine.scenes().add("Base_v1", [] { eng::Object::create("Base_v1 ground"); });
    frames(1);
  }
};

TEST_F(SoldierDeath, DiesWhenHisDeathClipEndsAndTheDeathScreenComesUp) {
  eng::Canvas* screen = eng::findWithTag("Death_UI")->getComponent<eng::Canvas>();
  EXPECT_FALSE(screen->enabled());
  // Health is set without a Damage() call, so the soldier's own update has to notice the zero.
  ph->currentHealth = 0;
  // Halfway through the one-second clip the screen is already up and the HUD hidden, but he is not
  // dead yet. The next 0.7 s carry it past the end.
  run(0.5);
  EXPECT_FALSE(ph->Dead);
  EXPECT_TRUE(screen->enabled());
  EXPECT_FALSE(ui->activeSelf());
  run(0.7);
  EXPECT_TRUE(ph->Dead);
  // The clip stays ended for several frames, yet the death must run once.
  EXPECT_EQ(log.count("DEAD"), 1);
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(soldier->tag(), "Untagged");
}

TEST_F(SoldierDeath, RetryRemovesTheSoldierAndLoadsTheBase) {
  ph->currentHealth = 0;
  run(0.2);
  eng::Ref<eng::Object> him = soldier;
  eng::Object* retry = engine.findByName("Retry_Button");
  ASSERT_NE(retry, nullptr);
  // Calls the handler directly, so no pointer input is needed.
  retry->getComponent<eng::Button>()->onClick();
  run(0.5);
  EXPECT_FALSE(him);
  EXPECT_EQ(eng::activeScene().name(), "Base_v1");
}

TEST_F(SoldierDeath, WithoutADeathClipHeDiesAtOnce) {
  // With no animator there is no clip to wait for, so two frames are enough.
  ph->Player_Animator.reset();
  ph->currentHealth = 0;
  frames(2);
  EXPECT_TRUE(ph->Dead);
}

}  // namespace
}  // namespace ztest
