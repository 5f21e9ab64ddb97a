// Firing: the checks before a round, the fire modes, the ray with penetration and what it does to
// what it strikes.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/WeaponCatalogue.h"
#include "game/weapons/Object_Pooling.h"
#include "game/zombies/Armor_Hitpoint.h"
#include "game/zombies/Props_Hitpoint.h"
#include "weapon_fixture.h"

namespace wtest {
namespace {

class Firing : public WeaponScene {
 protected:
  void SetUp() override {
    WeaponScene::SetUp();
    buildScene();
    driveByHand();
  }
  // Tracers out now: each is one pooled line drawn for a frame.
  int tracersOut() {
    int n = 0;
    for (auto& r : game::Object_Pooling::SharedInstance->pooledObjects)
      if (r && r->activeInHierarchy()) ++n;
    return n;
  }
  void spares(int count, int rounds) {
    for (int i = 0; i < count; ++i) {
      eng::Object* m = eng::Templates::instantiate(content::weapons::kPrimaryMagazine, holder->object());
      auto* mag = m->getComponent<game::Primary_Magazine>();
      mag->Fill(rounds, rounds);
      holder->PM.emplace_back(mag);
    }
    holder->update();
  }
};

TEST_F(Firing, WeaponsMadeInTheBaseNeverFire) {
  struct Case {
    const char* scene;
    bool fires;
  };
  for (const Case& c : {Case{"Base_v1", false}, Case{"Wave_Level", true}}) {
    SCOPED_TRACE(c.scene);
    engine.scenes().clear();
    engine.scenes().add(c.scene, [] {});
    engine.scenes().loadNow(c.scene);
    buildScene();
    driveByHand();
    game::PlayerShoot* rifle = held("SCAR-L", {0, 5});
    spares(2, 30);
    frames(2);
    rifle->OnShoot();
    EXPECT_EQ(rifle->CurrentAmmo, c.fires ? 29 : 30);
  }
}

// How many rounds a trigger held for a while spends, by fire mode.
TEST_F(Firing, FireModesSpendRoundsAtTheirOwnPace) {
  struct Case {
    const char* name;
    int firemode;
    float fireRate;
    int burst;
    float between;
    int frames;     // trigger held for this many frames (one OnShoot each)
    int spent;      // rounds fired
  };
  const Case cases[] = {
      // Automatic: a round once 1 / fireRate seconds have passed (every 9th frame at 7 a second).
      {"automatic", 0, 7, 1, 0.1f, 60, 7},
      // One shot per call, plus the rate-timed round whenever the timer allows one.
      {"every call", 1, 7, 1, 0.1f, 30, 34},
      // A burst of three, 0.075 s apart, every 1 / 2.5 s.
      {"burst", 2, 2.5f, 3, 0.075f, 60, 9},
      // Pump-action and bolt-action: one round per 1 / fireRate.
      {"pump", 3, 1.25f, 1, 0.1f, 60, 2},
      {"bolt", 4, 0.8f, 1, 0.1f, 60, 1},
      // A rate of zero is an infinite wait after the first round.
      {"rate zero", 0, 0, 1, 0.1f, 60, 1},
      {"rate zero burst", 2, 0, 1, 0.1f, 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlayerShoot* w = held("SCAR-L", {0, 8});
    spares(2, 30);
    w->firemode = c.firemode;
    w->fireRate = c.fireRate;
    w->BulletCount = c.burst;
    w->timeBetweenShots = c.between;
    w->MaxAmmo = 100;
    w->CurrentAmmo = 100;
    frames(1);
    for (int f = 0; f < c.frames; ++f) {
      w->OnShoot();
      frames(1);
    }
    run(0.5);  // bursts under way finish
    EXPECT_EQ(100 - w->CurrentAmmo, c.spent);
    eng::destroy(w->object());
    frames(1);
  }
}

// Every catalogue weapon held on the trigger at 60 and at 30 frames a second fires at its listed
// rate: the trigger's rounds (bursts for burst weapons) over every second of fire, and over the
// whole run, are fireRate a second within one.
TEST_F(Firing, EveryWeaponFiresAtItsListedRateAtSixtyAndThirtyFrames) {
  constexpr double kSeconds = 6;
  for (int fps : {60, 30}) {
    const double dt = 1.0 / fps;
    for (const game::WeaponRecord& r : game::WeaponCatalogue::Shared().records()) {
      if (r.PlayerShoot.firemode == 5) continue;  // a blade has no rate of fire
      SCOPED_TRACE(r.name + " at " + std::to_string(fps) + " fps");
      game::PlayerShoot* w = held(r.name, {0, 8});
      spares(2, 30);
      inventory->Reset_AmmO();
      w->MaxAmmo = 100000;
      w->CurrentAmmo = 100000;
      engine.runFrames(1, dt);
      // Per frame: whether the trigger's timer let a round (or a burst) go, and rounds spent.
      std::vector<int> timed, spent;
      for (int f = 0; f < kSeconds * fps; ++f) {
        const double before = w->timeFire;
        const int ammo = w->CurrentAmmo;
        w->OnShoot();
        engine.runFrames(1, dt);
        timed.push_back(w->timeFire != before ? 1 : 0);
        spent.push_back(ammo - w->CurrentAmmo);
      }
      const int bursts = std::accumulate(timed.begin(), timed.end(), 0);
      EXPECT_NEAR(bursts, r.PlayerShoot.fireRate * kSeconds, 1.0);
      for (size_t from = 0; from + fps <= timed.size(); ++from) {
        const int inSecond = std::accumulate(timed.begin() + from, timed.begin() + from + fps, 0);
        ASSERT_NEAR(inSecond, r.PlayerShoot.fireRate, 1.0) << "the second from frame " << from;
      }
      // Each of them a round, or a whole burst (the last may still be under way).
      const int perTrigger = r.PlayerShoot.firemode == 2 ? r.PlayerShoot.BulletCount : 1;
      const int rounds = std::accumulate(spent.begin(), spent.end(), 0);
      EXPECT_LE(rounds, bursts * perTrigger);
      EXPECT_GT(rounds, (bursts - 1) * perTrigger);
      eng::destroy(w->object());
      engine.runFrames(1, dt);
    }
  }
}

TEST_F(Firing, ReleasingTheTriggerStopsTheRestOfABurst) {
  game::PlayerShoot* w = held("M16A4", {0, 8});
  spares(2, 30);
  w->timeBetweenShots = 0.1f;
  frames(1);
  w->OnShoot();  // the first round of three goes at once
  EXPECT_EQ(w->CurrentAmmo, 29);
  frames(7);  // past the second round
  EXPECT_EQ(w->CurrentAmmo, 28);
  w->isBurstFiring = false;  // what the released trigger does
  run(0.5);
  EXPECT_EQ(w->CurrentAmmo, 28);
}

TEST_F(Firing, PumpActionSpendsOneRoundOnTwelveRays) {
  game::PlayerShoot* shotgun = held("M870", {0, 8});
  // A tall wall 10 units ahead catches every ray: the spread is 7.5 units up or down at 40.
  wallAt({10, 8}, "Untagged", {0.2f, 12});
  frames(1);
  const int before = shotgun->CurrentAmmo;
  log.clear();
  shotgun->OnShoot();
  EXPECT_EQ(shotgun->CurrentAmmo, before - 1);
  EXPECT_EQ(tracersOut(), 12);
  // Each ray struck the wall somewhere else: up to 7.5 units up or down at the aim point, so up to
  // 1.9 units at the wall.
  float lo = 1e9f, hi = -1e9f;
  for (auto& r : game::Object_Pooling::SharedInstance->pooledObjects)
    if (r && r->activeInHierarchy()) {
      float y = r->getComponent<eng::LineRenderer>()->getPosition(1).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  EXPECT_GT(hi - lo, 0.2f);
  EXPECT_LT(hi - lo, 2 * 1.9f + 0.01f);
}

TEST_F(Firing, PenetrationReachesTheNearestCollidersOnlyWithFullDamage) {
  struct Case {
    const char* name;
    int penetration;
    bool wall;
    bool expect[3];
  };
  const Case cases[] = {
      {"two of three", 2, false, {true, true, false}},
      {"all three", 3, false, {true, true, true}},
      {"a wall takes a place", 2, true, {true, false, false}},
      {"one", 1, false, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlayerShoot* w = held("SCAR-L", {0, 3});
    w->penetrating_Power = c.penetration;
    w->m_Results.assign(static_cast<size_t>(c.penetration), eng::RaycastHit2D{});
    aimLevel(w, 3);
    eng::Object* wall = c.wall ? wallAt({2, 3}) : nullptr;
    game::Zombie_Health* limbs[3] = {limbAt({4, 3}), limbAt({5, 3}), limbAt({6, 3})};
    frames(1);
    w->ShootRay(w->weaponTip->position2(), w->weaponRange->position2());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limbs[i]->currentHealth, c.expect[i] ? 1000 - w->damage : 1000) << i;
    for (auto* l : limbs) eng::destroy(l->object());
    if (wall) eng::destroy(wall);
    eng::destroy(w->object());
    frames(1);
  }
}

TEST_F(Firing, WhatARoundStrikesDecidesItsEffects) {
  game::PlayerShoot* w = held("SCAR-L", {0, 3});
  w->penetrating_Power = 3;
  w->m_Results.assign(3, eng::RaycastHit2D{});
  aimLevel(w, 3);
  // A prop, then an armour plate: each takes the weapon's damage, logs, and ricochets.
  eng::Object* prop = wallAt({3, 3}, game::Tags::Prop, {0.3f, 0.6f});
  auto* props = prop->addComponent<game::Props_Hitpoint>();
  eng::Object* plate = wallAt({5, 3}, game::Tags::Armor, {0.3f, 0.6f});
  auto* armour = plate->addComponent<game::Armor_Hitpoint>();
  armour->Zombie_Main = eng::Object::create("Zombie");  // a plate goes when its zombie does
  frames(2);
  props->hitpoints = 500;
  const float integrity = armour->Armor_integrity;
  log.clear();
  w->ShootRay(w->weaponTip->position2(), w->weaponRange->position2());
  EXPECT_EQ(props->hitpoints, 500 - w->damage);
  EXPECT_LT(armour->Armor_integrity, integrity);
  EXPECT_EQ(log.count("Props_HIT!!"), 1);
  EXPECT_EQ(log.count("ARMOR_HIT!"), 1);
  EXPECT_EQ(log.count("Hit"), 0);
  // A tracer to each of the two, and the marker at the armour, the last thing the ray reached.
  EXPECT_EQ(tracersOut(), 2);
  eng::Object* marker = pickup->indicator_transform->child(0)->object();
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_NEAR(pickup->indicator_transform->position().x, 5 - 0.15f, 0.01f);
}

TEST_F(Firing, AShotAtNothingDrawsItsTracerToTheAimPointAndFlashesForAFrame) {
  game::PlayerShoot* w = held("SCAR-L", {0, 30});
  frames(1);
  eng::Light2D* light = pickup->light2D.get();
  ASSERT_NE(light, nullptr);
  w->Shoot();
  ASSERT_EQ(tracersOut(), 1);
  eng::Object* tracer = nullptr;
  for (auto& r : game::Object_Pooling::SharedInstance->pooledObjects)
    if (r && r->activeInHierarchy()) tracer = r.get();
  auto* line = tracer->getComponent<eng::LineRenderer>();
  EXPECT_NEAR(line->getPosition(1).x, w->weaponRange->position().x, 1e-3f);
  EXPECT_NEAR(line->getPosition(0).x, w->weaponTip->position().x, 1e-3f);
  EXPECT_TRUE(light->enabled());
  EXPECT_NEAR(light->transform().position().x, w->weaponTip->position().x, 1e-3f);
  frames(1);
  EXPECT_FALSE(light->enabled());
  EXPECT_EQ(tracersOut(), 0);
}

TEST_F(Firing, EachRoundPlaysOneOfTheMuzzleBlasts) {
  game::PlayerShoot* w = held("SCAR-L", {0, 30});
  ASSERT_EQ(w->PSs.size(), 2u);
  frames(1);
  int played[2] = {0, 0};
  for (int i = 0; i < 40; ++i) {
    for (auto& ps : w->PSs) ps->stop(true);
    w->Shoot();
    int n = 0;
    for (int k = 0; k < 2; ++k)
      if (w->PSs[k]->isPlaying()) {
        ++played[k];
        ++n;
      }
    EXPECT_EQ(n, 1);
  }
  EXPECT_GT(played[0], 5);
  EXPECT_GT(played[1], 5);
  // With none, a round plays nothing and nothing breaks.
  w->PSs.clear();
  w->Shoot();
}

TEST_F(Firing, RecoilGrowsPerRoundLessWithAttachmentsAndSettlesWhenTheTriggerRests) {
  struct Case {
    const char* name;
    bool grip, optic, muzzle;
    float perRound;
  };
  for (const Case& c : {Case{"bare", false, false, false, 0.3f}, Case{"grip", true, false, false, 0.2f},
                        Case{"all three", true, true, true, 0.0f}}) {
    SCOPED_TRACE(c.name);
    game::PlayerShoot* w = held("SCAR-L", {0, 30});
    w->recoil_multiplier = 0.3f;
    w->Grip = c.grip;
    w->Optic = c.optic;
    w->Muzzle = c.muzzle;
    frames(1);
    w->Shoot();
    w->Shoot();
    EXPECT_NEAR(w->recoil, 2 * c.perRound, 1e-5f);
    // Past 1 it stops growing.
    for (int i = 0; i < 10; ++i) w->Shoot();
    EXPECT_LE(w->recoil, 1 + c.perRound + 1e-5f);
    w->isShooting = false;
    frames(4);
    EXPECT_EQ(w->recoil, 0);
    eng::destroy(w->object());
    frames(1);
  }
}

TEST_F(Firing, AnEmptyWeaponReloadsOrStrikesWithTheKnife) {
  struct Case {
    const char* name;
    bool magazine;
    int spares;
    int carried;  // the magazine count the reload button goes by
    bool reloads;
    bool knife;
  };
  const Case cases[] = {
      {"no magazine in it", false, 2, 6, true, false},
      {"empty with spares", true, 2, 6, true, false},
      // A count of none carried must not let an empty weapon fire rounds it does not have.
      {"empty with spares, none counted", true, 2, 0, true, false},
      {"empty, spares gone", true, 0, 6, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlayerShoot* w = held("SCAR-L", {0, 30});
    holder->PM.clear();
    spares(c.spares, 30);
    inventory->Reset_AmmO();
    inventory->CurrentPrimaryMags = c.carried;
    if (!c.magazine) w->Current_Magazine.reset();
    w->CurrentAmmo = 0;
    playerInput->isMeleeing = false;
    frames(1);
    log.clear();
    w->OnShoot();
    EXPECT_EQ(w->currentlyReloading, c.reloads);
    EXPECT_EQ(log.contains("Reloading..."), c.reloads);
    EXPECT_EQ(playerInput->isMeleeing, c.knife);
    EXPECT_LE(w->CurrentAmmo, 0);
    run(3);
    eng::destroy(w->object());
    frames(1);
  }
}

TEST_F(Firing, AZombieAgainstTheWeaponBringsTheCloseQuartersPoseIn) {
  game::PlayerShoot* w = held("SCAR-L", {0, 3});
  auto* trigger = w->object()->getComponent<eng::BoxCollider2D>();
  trigger->setTrigger(true);
  frames(2);
  game::Zombie_Health* z = limbAt({0, 3}, {0.6f, 0.6f});
  // A limb moves: a trigger reports only what a moving body brings into it.
  z->object()->findChild("torso")->addComponent<eng::Rigidbody2D>()->setGravityScale(0);
  run(0.3);
  EXPECT_TRUE(playerInput->enemyClose);
  EXPECT_GT(w->NearCheck_num, 0.5f);
  eng::destroy(z->object());
  run(0.5);
  EXPECT_FALSE(playerInput->enemyClose);
  EXPECT_LE(w->NearCheck_num, 0.0f + 1e-4f);
}

}  // namespace
}  // namespace wtest
