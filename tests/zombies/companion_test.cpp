// The companion: trailing the soldier's path, choosing and aiming at targets, facing, and firing
// its rifle (rate, magazine, reload, penetration, pay, pooled effects).
#include <cmath>

#include "content/weapons/weapon_content.h"
#include "engine/physics/shape_colliders.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/PlayerInput.h"
#include "game/player/Player_Health.h"
#include "game/zombies/CompanionAI.h"
#include "game/zombies/CompanionAI_Movement.h"
#include "game/zombies/CompanionAI_Shoot.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Zombie_Health.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using game::CompanionAI;
using game::CompanionAI_Movement;
using game::CompanionAI_Shoot;

class Companion : public ZombieScene {
 protected:
  eng::Object* player = nullptr;
  eng::Object* mate = nullptr;
  CompanionAI* ai = nullptr;
  CompanionAI_Movement* mv = nullptr;
  CompanionAI_Shoot* sh = nullptr;
  eng::Object* arm = nullptr;
  eng::Object* manager = nullptr;
  game::EnemyManager* em = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    content::zombies::WaveManagerSettings s;
    s.amountToPool = 1;
    s.spawnTime = 1000;  // the tests place their own zombies
    s.globalLight = light;
    manager = content::zombies::buildWaveManager(s);
    em = manager->getComponent<game::EnemyManager>();
    player = eng::Object::create("Player");
    player->transform().setPosition(eng::Vec3(0, 1, 0));
  }
  // The companion as its template wires it: follow, aim and rifle; the arm pivot at its origin,
  // the muzzle half a unit along the arm and the range point far along it.
  void build(float recordFPS = 15, float reactDelay = 0.5f, float targetDistance = 0) {
    eng::BuildScope batch;
    mate = eng::Object::create("Companion");
    mate->transform().setPosition(eng::Vec3(0, 1, 0));
    arm = eng::Object::create("Arm", mate);
    eng::Object* tip = eng::Object::create("Tip", arm);
    tip->transform().setLocalPosition(eng::Vec3(0.5f, 0, 0));
    eng::Object* far = eng::Object::create("Range", arm);
    far->transform().setLocalPosition(eng::Vec3(100, 0, 0));
    sh = mate->addComponent<CompanionAI_Shoot>();
    sh->weaponTip = &tip->transform();
    sh->weaponRange = &far->transform();
    sh->WhatToHit = game::Layers::Mask(game::Layers::Enemy, game::Layers::Armor, game::Layers::Props);
    mv = mate->addComponent<CompanionAI_Movement>();
    mv->rotateObject = arm;
    ai = mate->addComponent<CompanionAI>();
    ai->recordFPS = recordFPS;
    ai->reactDelay = reactDelay;
    ai->targetDistance = targetDistance;
    ai->start = true;
  }
  // A stand-in walker: its health alone, standing still where it is put, counted in play.
  eng::Object* walkerAt(eng::Vec3 p) {
    eng::Object* o = eng::Object::create("Walker");
    o->transform().setPosition(p);
    o->addComponent<game::Zombie_Health>();
    em->enemies.emplace_back(o);
    return o;
  }
  // A limb-like target on the line of fire.
  eng::Object* slab(float x, bool health, int layer = game::Layers::Enemy) {
    eng::Object* o = eng::Object::create("Slab");
    o->setLayer(layer);
    o->transform().setPosition(eng::Vec3(x, 1, 0));
    o->addComponent<eng::BoxCollider2D>(eng::Vec2(0.2f, 2));
    if (health) o->addComponent<game::Hitpoint>();
    return o;
  }
  // Walks the soldier along x at `speed` for `seconds`, one 1/60 s frame at a time.
  void walk(float speed, float seconds) {
    const int n = static_cast<int>(std::lround(seconds * 60));
    for (int k = 0; k < n; ++k) {
      eng::Vec3 p = player->transform().position();
      player->transform().setPosition(p + eng::Vec3(speed / 60.0f, 0, 0));
      frames(1);
    }
  }
  float muzzleAngle() const {
    eng::Vec3 d = sh->weaponRange->position() - sh->weaponTip->position();
    return std::atan2(d.y, d.x) * 57.29578f;
  }
};

TEST_F(Companion, RetracesTheSoldiersPathAboutHalfASecondBehind) {
  build();
  frames(1);
  EXPECT_EQ(ai->arraySize(), 8);
  const float speed = 2;
  walk(speed, 3);
  const float lag = (player->transform().position().x - mate->transform().position().x) / speed;
  EXPECT_GE(lag, 6.0f / 15 - 0.02f);
  EXPECT_LE(lag, 8.0f / 15 + 0.02f);
  // The samples come every 1/15 s: over a further second the followed sample changes 15 times.
  int changes = 0;
  float last = ai->currentRecord()->position.x;
  for (int k = 0; k < 60; ++k) {
    walk(speed, 1.0f / 60);
    if (ai->currentRecord()->position.x != last) ++changes;
    last = ai->currentRecord()->position.x;
  }
  EXPECT_EQ(changes, 15);
}

TEST_F(Companion, RingSizesAndNoSamplesMeanNoTrail) {
  struct Case {
    float fps, delay;
    int ring;
  } cases[] = {{15, 0.5f, 8}, {1, 0.5f, 2}, {2, 0.5f, 2}, {30, 1, 30}};
  for (const Case& c : cases) {
    build(c.fps, c.delay);
    frames(1);
    EXPECT_EQ(ai->arraySize(), c.ring) << c.fps << " x " << c.delay;
    eng::destroy(mate);
    frames(1);
  }
  build(0, 0.5f);
  frames(1);
  walk(3, 2);
  EXPECT_FLOAT_EQ(mate->transform().position().x, 0);
  EXPECT_FALSE(ai->recording());
}

TEST_F(Companion, StopsBesideTheSoldierThenStaysAndRetracesWhenHeMovesOff) {
  build(15, 0.5f, 1.5f);
  frames(1);
  walk(2, 3);
  frames(90);  // he stands: the companion closes up and stops
  const float gap = player->transform().position().x - mate->transform().position().x;
  EXPECT_LE(gap, 1.5f);
  EXPECT_GT(gap, 0.5f);
  EXPECT_FALSE(ai->recording());
  const float stopped = mate->transform().position().x;
  frames(30);
  EXPECT_FLOAT_EQ(mate->transform().position().x, stopped);
  // He walks on: at first the companion stays where it is, then retraces his path.
  walk(2, 0.35f);
  EXPECT_TRUE(ai->recording());
  EXPECT_NEAR(mate->transform().position().x, stopped, 0.05f);
  walk(2, 1.5f);
  EXPECT_GT(mate->transform().position().x, stopped + 1.5f);
}

TEST_F(Companion, FiresWhileTheNearestZombieIsWithinReach) {
  build();
  ai->start = false;
  frames(1);
  struct Case {
    float squared;
    bool fires;
  } cases[] = {{2999, true}, {3001, false}};
  for (const Case& c : cases) {
    em->enemies.clear();
    eng::Object* w = walkerAt(eng::Vec3(std::sqrt(c.squared), 1, 0));
    frames(1);
    sh->CurrentAmmo = 30;
    sh->timeFire = 0;
    mv->FindClosestEnemy();
    EXPECT_EQ(sh->CurrentAmmo < 30, c.fires) << c.squared;
    eng::destroy(w);
    frames(1);
  }
}

// He gives covering fire: while the soldier pulls his trigger (and a second after), and not once
// the soldier's health is gone (his rounds would go on paying and could end the wave behind the
// death screen). A soldier who stands by is not carried through the wave.
TEST_F(Companion, GivesCoveringFireWhileTheSoldierFightsAndNotOnceHeIsDown) {
  auto* health = player->addComponent<game::Player_Health>();
  auto* input = player->addComponent<game::PlayerInput>();
  input->setEnabled(false);  // its trigger is set by hand below
  build();
  ai->start = false;
  walkerAt(eng::Vec3(10, 1, 0));
  frames(1);
  struct Case {
    float stick;      // the aim stick's push (past the threshold: the trigger is held)
    float health;
    float waitAfter;  // seconds after letting go
    bool fires;
  } cases[] = {{200, 100, 0, true}, {0, 100, 0.5f, true}, {0, 100, 1.5f, false}, {200, 0, 0, false}};
  for (const Case& c : cases) {
    health->currentHealth = c.health;
    input->Stick_dist = c.stick > 0 ? c.stick : 200;
    frames(1);
    input->Stick_dist = c.stick;
    run(c.waitAfter);
    sh->CurrentAmmo = sh->MaxAmmo;
    sh->timeFire = 0;
    frames(2);
    EXPECT_EQ(sh->CurrentAmmo < sh->MaxAmmo, c.fires)
        << "stick " << c.stick << ", health " << c.health << ", " << c.waitAfter << " s after";
    run(1.5);  // a reload of the fired magazine ends
  }
}

// A round that kills takes the zombie out of the wave's list while the companion walks that list:
// the walk reads it afresh and aims at whoever is left.
TEST_F(Companion, AKillDuringTheSearchLeavesTheRestInSight) {
  content::weapons::registerTemplates();
  content::weapons::buildEffectPools();
  build();
  ai->start = false;
  frames(1);
  std::vector<eng::Object*> patrols;
  for (float x : {4.0f, 5.0f, 9.0f}) {
    eng::Object* z = spawn(content::zombies::kPatrol, x);
    // One round anywhere kills it.
    z->getComponent<game::Zombie_Health>()->baseHealth = 1;
    for (game::Hitpoint* h : z->getComponentsInChildren<game::Hitpoint>(true)) h->Killable = true;
    em->enemies.emplace_back(z);
    patrols.push_back(z);
  }
  const size_t before = em->enemies.size();
  for (int k = 0; k < 60 && em->enemies.size() == before; ++k) frames(1);
  ASSERT_LT(em->enemies.size(), before) << "his rounds killed";
  EXPECT_GE(log.count("Hit something with Health"), 1);
  // The arm still turns onto what is left in the list.
  ASSERT_FALSE(em->enemies.empty());
  eng::Object* left = em->enemies.front().get();
  ASSERT_NE(left, nullptr);
  mv->FindClosestEnemy();
  const eng::Vec3 d = left->transform().position() - arm->transform().position();
  EXPECT_NEAR(std::remainder(muzzleAngle() - std::atan2(d.y, d.x) * 57.29578f, 360.0f), 0, 1.0f);
}

TEST_F(Companion, AimsAtTheNearestTargetAndSkipsBodiesDownForGood) {
  build();
  ai->start = false;
  frames(1);
  // A tie: the first one found wins.
  walkerAt(eng::Vec3(10, 2, 0));
  walkerAt(eng::Vec3(-10, 2, 0));
  frames(1);
  mv->FindClosestEnemy();
  EXPECT_TRUE(mv->direction);
  std::swap(em->enemies[0], em->enemies[1]);
  mv->FindClosestEnemy();
  EXPECT_FALSE(mv->direction);
  // A ragdoll nearer than either: a target while it may rise, none once it is down for good.
  eng::Object* z = spawn(content::zombies::kWalkerA, 4);
  em->enemies.emplace_back(z);
  frames(2);
  mv->FindClosestEnemy();
  mv->FindClosestEnemy();
  EXPECT_TRUE(mv->direction);
  game::NoSelfCol* body = bodyOf(z);
  body->dead = true;
  body->resurrect_Times = 0;
  mv->FindClosestEnemy();
  mv->FindClosestEnemy();
  EXPECT_FALSE(mv->direction);  // back on the walker at -10, found first
}

TEST_F(Companion, TurnsOnlyPastNinetySevenAboveAndMinusNinetyBelow) {
  build();
  ai->start = false;
  frames(1);
  struct Case {
    float angle;
    bool startRight, endRight;
  } cases[] = {{95, true, true},    {100, true, false}, {95, false, true},  {100, false, false},
               {0, true, true},     {0, false, false},  {96.5f, false, true}, {97.5f, false, false}, {97.5f, true, false},
               {-90, true, true},   {-90, false, false}, {180, true, true}, {180, false, false},
               {-89, false, true},  {-91, true, false}, {-180, true, true}};
  for (const Case& c : cases) {
    if (mv->direction != c.startRight) {
      mv->direction = c.startRight;
      mv->Flip();
    }
    const float r = c.angle * 0.01745329f;
    const eng::Vec3 pivot = arm->transform().position();
    // Exactly on the axis for the thresholds that must change nothing.
    eng::Vec3 to(std::cos(r), std::sin(r), 0);
    if (c.angle == 0) to = eng::Vec3(1, 0, 0);
    if (c.angle == 180 || c.angle == -180) to = eng::Vec3(-1, 0, 0);
    if (c.angle == -90) to = eng::Vec3(0, -1, 0);
    mv->AimAt(pivot + to * 5.0f);
    EXPECT_EQ(mv->direction, c.endRight) << c.angle << " from " << (c.startRight ? "right" : "left");
    EXPECT_EQ(mate->transform().localScale().x > 0, c.endRight) << c.angle;
  }
}

TEST_F(Companion, TheMuzzleLinesUpOnTheTargetFacingEitherWay) {
  build();
  ai->start = false;
  frames(1);
  for (float target : {30.0f, 150.0f, -60.0f, -150.0f}) {
    const float r = target * 0.01745329f;
    const eng::Vec3 p = arm->transform().position() + eng::Vec3(std::cos(r), std::sin(r), 0) * 8.0f;
    mv->AimAt(p);
    mv->AimAt(p);  // a turn takes effect from the next aim
    EXPECT_NEAR(std::remainder(muzzleAngle() - target, 360.0f), 0, 0.5f) << target;
  }
}

TEST_F(Companion, FiresFiveAShotThirtyAMagazineThenReloadsForASecond) {
  build();
  ai->start = false;
  frames(1);
  int shots = 0, inFirstSecond = 0;
  double emptyAt = -1, refilledAt = -1;
  for (int k = 0; k < 60 * 8; ++k) {
    const int before = sh->CurrentAmmo;
    if (emptyAt >= 0 && refilledAt < 0 && before == sh->MaxAmmo) refilledAt = engine.time().time;
    sh->OnShoot();
    if (sh->CurrentAmmo < before) {
      ++shots;
      if (engine.time().time < 1.0) ++inFirstSecond;
    }
    if (sh->CurrentAmmo == 0 && emptyAt < 0) emptyAt = engine.time().time;
    frames(1);
  }
  EXPECT_EQ(inFirstSecond, 5);
  EXPECT_GT(shots, 30);
  EXPECT_EQ(log.count("Reloading..."), shots / 30);
  ASSERT_GE(emptyAt, 0);
  EXPECT_NEAR(refilledAt - emptyAt, 1.0, 0.05);
  // 30 shots at 5 a second: the last one 29 / 5 s after the first.
  EXPECT_NEAR(emptyAt, 1.0 / 60 + 29.0 / 5, 0.02);
}

TEST_F(Companion, ARoundPassesThroughAsManyExtraHitsAsItsPenetration) {
  build();
  ai->start = false;
  struct Case {
    int power;
    bool plainFirst;
    int healthHits;
  } cases[] = {{0, false, 1}, {1, false, 2}, {1, true, 1}, {2, true, 2}};
  for (const Case& c : cases) {
    std::vector<eng::Object*> made;
    if (c.plainFirst) made.push_back(slab(2, false, game::Layers::Props));
    for (float x : {3.0f, 4.0f, 5.0f}) made.push_back(slab(x, true));
    frames(1);
    log.clear();
    sh->penetrating_Power = c.power;
    sh->ShootRay(eng::Vec2(0, 1), eng::Vec2(100, 1));
    EXPECT_EQ(log.count("Hit something with Health"), c.healthHits) << c.power << " " << c.plainFirst;
    EXPECT_EQ(log.count("Hit"), c.power + 1);
    for (eng::Object* o : made) eng::destroy(o);
    frames(1);
  }
}

TEST_F(Companion, HisHitPaysAsTheSoldiersAndMakesNoObjectsOverThreeMinutes) {
  addSoldier(-6);
  content::weapons::registerTemplates();
  content::weapons::buildEffectPools();
  build();
  ai->start = false;
  auto* dh = manager->getComponent<game::Dollars_Handler>();
  eng::Object* a = spawn(content::zombies::kWalkerA, 6);
  eng::Object* b = spawn(content::zombies::kWalkerA, 12);
  em->enemies.emplace_back(a);
  em->enemies.emplace_back(b);
  frames(2);
  int before = dh->Dollars;
  hit(a, "torso")->Damage(sh->damage, sh->hitForce);
  const int soldiers = dh->Dollars - before;
  before = dh->Dollars;
  const eng::Vec3 t = limb(b, "torso")->transform().position();
  sh->ShootRay(eng::Vec2(t.x - 3, t.y), eng::Vec2(t.x + 50, t.y));
  EXPECT_GT(soldiers, 0);
  EXPECT_EQ(dh->Dollars - before, soldiers);

  // Three minutes of fire at a far target: the effects come from the pools.
  em->enemies.clear();
  eng::destroy(a);
  eng::destroy(b);
  walkerAt(eng::Vec3(30, 1, 0));
  frames(120);
  const size_t live = engine.objects().size();
  int shots = 0;
  for (int k = 0; k < 60 * 180; ++k) {
    const int ammo = sh->CurrentAmmo;
    frames(1);
    if (sh->CurrentAmmo < ammo) ++shots;
  }
  EXPECT_GT(shots, 600);
  // Dropped magazines clear themselves; nothing else is added.
  EXPECT_LE(engine.objects().size(), live + 2);
}

}  // namespace
}  // namespace ztest
