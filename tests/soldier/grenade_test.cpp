// Frag grenades on real bodies: the fuse of a fresh and of a reused copy, the way back to the
// pool with pin and lever home, a throw that the pool cannot serve, the blast's damage on limbs
// and props, and how far it reaches. Also the laser sight's beam.
#include <cstdio>

#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Grenade_Handler.h"
#include "game/weapons/Laser.h"
#include "game/weapons/Object_Pooler_FragGrenades.h"
#include "game/weapons/Object_Pooling_3.h"
#include "game/zombies/Props_Hitpoint.h"
#include "melee_fixture.h"

namespace soldiertest {
namespace {

class Grenades : public MeleeScene {
 protected:
  game::Object_Pooler_FragGrenades* pool = nullptr;

  void withPool(int size = content::weapons::kGrenadePoolSize) {
    pool = content::weapons::buildGrenadePool()->getComponent<game::Object_Pooler_FragGrenades>();
    pool->amountToPool = size;
  }
  static game::Grenade* fuseOf(eng::Object* g) { return g->getComponent<game::Grenade_Handler>()->grenade.get(); }
  // Presses the grenade button until a grenade leaves his hand; the copy thrown.
  eng::Object* throwOne() {
    pin->Cooldown = 0;
    controls->Grenade_buttonDown();
    std::vector<bool> before;
    for (auto& c : pool->pooledObjects) before.push_back(c->activeSelf());
    frames(1);
    controls->Grenade_buttonUp();
    for (size_t i = 0; i < pool->pooledObjects.size(); ++i)
      if (!before[i] && pool->pooledObjects[i]->activeSelf()) return pool->pooledObjects[i].get();
    return nullptr;
  }
};

// Thrown with InitialTimer 10 the grenade bursts on the 100th frame after the throw, fresh or
// reused; 10 s later it is back in the pool with its pin and lever where they were made.
TEST_F(Grenades, BurstsOnTheHundredthFrameAndGoesBackTenSecondsLater) {
  withPool(1);
  start(0);
  inventory->Current_Grenades = 3;
  for (const char* round : {"fresh", "reused"}) {
    SCOPED_TRACE(round);
    eng::Object* g = throwOne();
    ASSERT_NE(g, nullptr);
    game::Grenade* fuse = fuseOf(g);
    EXPECT_FALSE(fuse->safety_Pin);
    int burst = 0;
    for (int f = 1; f <= 120 && !burst; ++f) {
      frames(1);
      if (fuse->safety_Pin) burst = f;
    }
    EXPECT_EQ(burst, 100);
    EXPECT_FALSE(fuse->SPR->enabled());
    EXPECT_FALSE(fuse->C2D->enabled());
    EXPECT_TRUE(fuse->rgdb2D->isKinematic());
    EXPECT_EQ(fuse->rgdb2D->velocity(), eng::Vec2(0)) << "a kinematic body would drift on";
    EXPECT_FLOAT_EQ(fuse->Timer, fuse->InitialTimer);
    const eng::Vec2 pinAway(fuse->Pin->transform().position());
    EXPECT_GT(glm::distance(pinAway, fuse->pin_initial_Pos), 0.5f) << "the pin flew off";
    run(9.9);
    EXPECT_TRUE(g->activeSelf());
    run(0.2);
    EXPECT_FALSE(g->activeSelf()) << "back in the pool";
    EXPECT_LT(glm::distance(eng::Vec2(fuse->Pin->transform().position()), fuse->pin_initial_Pos), 1e-4f);
    EXPECT_LT(glm::distance(eng::Vec2(fuse->Safety->transform().position()), fuse->safety_initial_Pos), 1e-4f);
    EXPECT_TRUE(fuse->RGDB2D_PIN->isKinematic());
    EXPECT_TRUE(fuse->RGDB2D_Safety->isKinematic());
  }
}

// Held, the button throws three grenades about 100 frames apart and stops at 0.
TEST_F(Grenades, ThreeHeldThrowsNeverBelowZero) {
  withPool();
  start(0);
  inventory->Current_Grenades = 3;
  controls->Grenade_buttonDown();
  int thrown = 0;
  for (int f = 0; f < 600; ++f) {
    frames(1);
    ASSERT_GE(inventory->Current_Grenades, 0);
  }
  for (auto& c : pool->pooledObjects) thrown += fuseOf(c.get())->Timer != fuseOf(c.get())->InitialTimer || c->activeSelf();
  EXPECT_EQ(inventory->Current_Grenades, 0);
  EXPECT_EQ(thrown, 3);
  EXPECT_EQ(control("Grenade_Button/Grenade_Badge/Grenade_Count")->getComponent<eng::Text>()->text, "0");
}

// A throw the pool cannot serve (every copy out, or no pool in the scene as in the base) leaves
// the count, the cooldown and the throw animation alone.
TEST_F(Grenades, ANoThrowKeepsCountAndCooldown) {
  for (int size : {-1, 0}) {
    SCOPED_TRACE(size < 0 ? "no pool" : "every copy out");
    if (size >= 0) withPool(size);
    start(0);
    frames(1);
    inventory->Current_Grenades = 2;
    pin->Cooldown = 0;
    controls->Grenade_buttonDown();
    frames(3);
    controls->Grenade_buttonUp();
    EXPECT_EQ(inventory->Current_Grenades, 2);
    EXPECT_LE(pin->Cooldown, 0);
    eng::destroy(soldier);
    if (pool) eng::destroy(pool->object());
    pool = nullptr;
    frames(1);
  }
}

// The blast's reports: each limb struck takes the grenade's damage with no push of its own and is
// pushed from the blast separately, with a big wound at every point; a prop takes damage and push.
TEST_F(Grenades, ABlastDamagesEachLimbItStrikesAndProps) {
  withPool(1);
  start(0);
  frames(1);
  eng::Object* z = zombie("Zombie_Walker_A", 4);
  eng::Object* sign = content::zombies::buildHangingProp({3, 3, 0});
  frames(2);
  inventory->Current_Grenades = 1;
  eng::Object* g = throwOne();
  ASSERT_NE(g, nullptr);
  game::Grenade* fuse = fuseOf(g);
  const float before = health(z);
  auto* prop = sign->getComponentInChildren<game::Props_Hitpoint>();
  ASSERT_NE(prop, nullptr);
  const float propBefore = prop->hitpoints;
  for (const char* name : {"head", "torso"}) {
    eng::ParticleCollision e;
    e.other = limb(z, name)->object();
    e.intersection = limb(z, name)->transform().position();
    fuse->onParticleCollision(e);
  }
  eng::ParticleCollision e;
  e.other = prop->object();
  fuse->onParticleCollision(e);
  EXPECT_FLOAT_EQ(before - health(z), 2 * fuse->damage);
  EXPECT_FLOAT_EQ(propBefore - prop->hitpoints, fuse->damage);
  EXPECT_EQ(log.count("Props_HIT!!"), 1);
}

// Tuned on real bodies: a zombie within 2 m of the blast goes down, one 5 m off stays up.
TEST_F(Grenades, ABlastFellsZombiesNearItAndOnlyPushesFarOnes) {
  withPool(1);
  start(0);
  frames(1);
  eng::Object* g = pool->GetPooledObject();
  eng::Object* nearBy = zombie("Zombie_Walker_A", 6.5f);
  eng::Object* farOff = zombie("Zombie_Walker_A", 9.5f);
  frames(2);
  g->setActive(true);
  g->transform().setPosition(eng::Vec3(4.5f, 0.15f, 0));
  game::Grenade* fuse = fuseOf(g);
  fuse->Timer = 0.05f;
  fuse->PullPin();
  frames(2);
  ASSERT_TRUE(fuse->safety_Pin) << "it went off";
  const float farBefore = health(farOff);
  const eng::Vec3 farAt = limb(farOff, "torso")->transform().position();
  run(1);
  EXPECT_TRUE(ragdoll(nearBy)->dead);
  EXPECT_FALSE(ragdoll(farOff)->dead);
  EXPECT_GT(health(farOff), 0);
  EXPECT_NE(limb(farOff, "torso")->transform().position(), farAt) << "pushed";
  int wounds = 0;
  for (auto& c : game::Object_Pooling_3::SharedInstance->pooledObjects) wounds += c && c->activeSelf();
  EXPECT_GT(wounds, 0) << "big wounds where the shrapnel struck";
  (void)farBefore;
}

// The laser sight moves its beam ten times a second; with nothing in the way the beam ends at the
// weapon's aim point, with a wall in the way at the wall.
TEST_F(Grenades, TheLaserUpdatesTenTimesASecondAndEndsAtWhatItMeets) {
  start(0);
  eng::Object* rifle = lay("AKM", 0.3f);
  game::Laser* laser = content::weapons::fitLaserSight(rifle);
  ASSERT_NE(laser, nullptr);
  EXPECT_TRUE(laser->laser_enabled);
  pickUp(1);
  // Aimed level, short of firing: nothing but the aim point ahead.
  aim(0.6f, 0.08f);
  run(2.5);
  eng::LineRenderer* beam = laser->LR.get();
  int moves = 0;
  eng::Vec3 last = beam->getPosition(1);
  beam->setPosition(1, eng::Vec3(-999));
  for (int i = 0; i < 50; ++i) {
    engine.frame(0.02);
    if (beam->getPosition(1) != eng::Vec3(-999)) {
      ++moves;
      beam->setPosition(1, eng::Vec3(-999));
    }
  }
  EXPECT_EQ(moves, 10);
  (void)last;
  run(0.15);
  const eng::Vec2 aimAt(held()->weaponRange->position());
  EXPECT_LT(glm::distance(eng::Vec2(beam->getPosition(1)), aimAt), 0.5f) << "nothing in the way";
  eng::Object* wall = eng::Object::create("Wall");
  wall->setLayer(game::Layers::Ground);
  wall->transform().setPosition(eng::Vec3(4, 1.5f, 0));
  wall->addComponent<eng::BoxCollider2D>(eng::Vec2(0.4f, 6));
  run(0.3);
  EXPECT_NEAR(beam->getPosition(1).x, 3.8f, 0.05f) << "the beam stops at the wall";
  // --dump shows the beam as "x0,y0;x1,y1".
  std::vector<std::pair<std::string, std::string>> state;
  beam->dumpState(state);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0].first, "points");
  float x0, y0, x1, y1;
  ASSERT_EQ(std::sscanf(state[0].second.c_str(), "%f,%f;%f,%f", &x0, &y0, &x1, &y1), 4) << state[0].second;
  EXPECT_NEAR(x1, beam->getPosition(1).x, 1e-3f);
  EXPECT_NEAR(y0, beam->getPosition(0).y, 1e-3f);
}

}  // namespace
}  // namespace soldiertest
