// The effect pools: free copies only, running out, rebuilding after a lost copy, template lists,
// and copies that hang under a limb surviving the limb.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/sprite_renderer.h"
#include "game/core/WeaponCatalogue.h"
#include "game/weapons/Object_Pooling.h"
#include "game/weapons/Object_Pooling_1.h"
#include "game/weapons/Object_Pooling_2.h"
#include "game/weapons/Hit_Effects_ObjectPooler.h"
#include "game/weapons/Object_Pooler_Medium_Caliber.h"
#include "weapon_fixture.h"

namespace wtest {
namespace {

class Pools : public ::testing::Test {
 protected:
  eng::Engine engine;
  void SetUp() override {
    eng::log::setEcho(false);
    engine.random().setSeed(3);
    eng::Templates::add("Test_A", [] { return eng::Object::create("A"); });
    eng::Templates::add("Test_B", [] { return eng::Object::create("B"); });
  }
  template <class Pool>
  Pool* pool(int amount, std::vector<eng::Template> templates) {
    auto* p = eng::Object::create("Pool")->addComponent<Pool>();
    if constexpr (std::is_base_of_v<game::SingleTemplatePool, Pool>) {
      p->objectToPool = templates.front();
    } else {
      p->objectsToPool = templates;
    }
    p->amountToPool = amount;
    engine.runFrames(1);  // copies are made on the pool's first frame
    return p;
  }
};

TEST_F(Pools, APoolHandsOutOnlyCopiesThatAreNotInUse) {
  auto* p = pool<game::Object_Pooling>(3, {"Test_A"});
  ASSERT_EQ(p->pooledObjects.size(), 3u);
  std::vector<eng::Object*> out;
  for (int i = 0; i < 3; ++i) {
    eng::Object* o = p->GetPooledObject();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf()) << "handed out as it is: the caller activates it";
    o->setActive(true);
    out.push_back(o);
  }
  EXPECT_EQ(p->GetPooledObject(), nullptr) << "all in use";
  out[1]->setActive(false);
  EXPECT_EQ(p->GetPooledObject(), out[1]);
  EXPECT_EQ(game::Object_Pooling::SharedInstance.get(), p);
}

TEST_F(Pools, ALostCopyMakesASelfRebuildingPoolBuildItselfAgain) {
  auto* p = pool<game::Object_Pooling_2>(3, {"Test_A"});
  eng::Ref<eng::Object> first(p->pooledObjects[0].get()), second(p->pooledObjects[1].get()),
      third(p->pooledObjects[2].get());
  third->setActive(true);  // out in the scene when the pool rebuilds
  eng::destroy(first.get());
  engine.runFrames(1);
  const size_t before = engine.liveObjectCount();
  eng::Object* got = p->GetPooledObject();
  ASSERT_EQ(p->pooledObjects.size(), 3u);
  EXPECT_EQ(got, p->pooledObjects[1].get()) << "served from the new list, from the next place on";
  EXPECT_NE(got, second.get());
  EXPECT_FALSE(p->holds(second.get()));
  engine.runFrames(1);
  // The old copies do not stay behind: the idle one goes at once, the one in use when it is back.
  EXPECT_FALSE(second);
  ASSERT_TRUE(third);
  third->setActive(false);
  engine.runFrames(2);
  EXPECT_FALSE(third);
  EXPECT_EQ(engine.liveObjectCount(), before + 3 - 2) << "three new copies, two old ones gone";
  // A plain pool just skips what it lost.
  auto* plain = pool<game::Object_Pooling>(2, {"Test_A"});
  eng::Object* keep = plain->pooledObjects[1].get();
  eng::destroy(plain->pooledObjects[0].get());
  engine.runFrames(1);
  EXPECT_EQ(plain->GetPooledObject(), keep);
}

TEST_F(Pools, ATemplateListGivesAMixOfItsTemplates) {
  auto* p = pool<game::Object_Pooling_1>(20, {"Test_A", "Test_B"});
  std::set<std::string> names;
  for (auto& r : p->pooledObjects) names.insert(r->name);
  EXPECT_EQ(names, (std::set<std::string>{"A", "B"}));
}

class PooledEffects : public WeaponScene {
 protected:
  void SetUp() override {
    WeaponScene::SetUp();
    buildScene();
    driveByHand();
    frames(1);
  }
};

// The M249, held on the trigger for 20 s into a crowd (every round through three limbs): every hit
// gets its blood burst, its wound and its tracer, every round its casing. No pool runs dry.
TEST_F(PooledEffects, SustainedFireFromTheFastestWeaponNeverFindsAPoolEmpty) {
  game::PlayerShoot* w = held("M249", {0, 1});
  aimLevel(w, 1);
  inventory->Reset_AmmO();
  w->MaxAmmo = 100000;
  w->CurrentAmmo = 100000;
  for (int i = 0; i < 5; ++i) limbAt({3.0f + 0.5f * i, 1}, {0.3f, 0.6f}, 1e9f);
  frames(1);
  log.clear();
  const int loaded = w->CurrentAmmo;
  for (int f = 0; f < 20 * 60; ++f) {
    w->OnShoot();
    frames(1);
  }
  const int rounds = loaded - w->CurrentAmmo;
  EXPECT_NEAR(rounds, 20 * w->fireRate, 1);
  EXPECT_EQ(log.count("Hit"), 3 * rounds) << "three limbs a round";
  const std::pair<const char*, game::ObjectPool*> pools[] = {
      {"tracers", game::Object_Pooling::SharedInstance.get()},
      {"blood bursts", game::Hit_Effects_ObjectPooler::SharedInstance.get()},
      {"wounds", game::Object_Pooling_2::SharedInstance.get()},
      {"casings", game::Object_Pooler_Medium_Caliber::SharedInstance.get()},
  };
  for (const auto& [what, pool] : pools) {
    ASSERT_NE(pool, nullptr) << what;
    EXPECT_EQ(pool->emptyRequests, 0) << what;
  }
}

// Every weapon of the catalogue, at 30 frames a second (a frame's late return weighs most), held
// on the trigger into a row of limbs and then into a row of walls, as deep as its rounds reach.
TEST_F(PooledEffects, NoCatalogueWeaponFindsAPoolEmpty) {
  std::vector<game::ObjectPool*> pools;
  for (eng::Object* o : engine.findByName("Effect_Pools")->children())
    if (auto* p = o->getComponent<game::ObjectPool>()) pools.push_back(p);
  ASSERT_GE(pools.size(), 10u);
  for (bool flesh : {true, false}) {
    std::vector<eng::Object*> row;
    for (int i = 0; i < 9; ++i) {
      const eng::Vec2 at{3.0f + 0.5f * i, 1};
      row.push_back(flesh ? limbAt(at, {0.3f, 0.6f}, 1e9f)->object() : wallAt(at, "Untagged", {0.2f, 30}));
    }
    for (const game::WeaponRecord& r : game::WeaponCatalogue::Shared().records()) {
      if (r.PlayerShoot.firemode == 5) continue;
      SCOPED_TRACE(r.name + (flesh ? " into limbs" : " into walls"));
      game::PlayerShoot* w = held(r.name, {0, 1});
      aimLevel(w, 1);
      inventory->Reset_AmmO();
      w->MaxAmmo = 100000;
      w->CurrentAmmo = 100000;
      for (int f = 0; f < 6 * 30; ++f) {
        w->OnShoot();
        engine.runFrames(1, 1.0 / 30);
      }
      for (game::ObjectPool* p : pools) EXPECT_EQ(p->emptyRequests, 0) << p->object()->name;
      eng::destroy(w->object());
      engine.runUntil(engine.time().time + 5.5, 1.0 / 30);  // every effect back
    }
    for (eng::Object* o : row) eng::destroy(o);
  }
}

TEST_F(PooledEffects, AnEmptyPoolSkipsItsEffectAndMakesNothing) {
  for (auto& r : game::Object_Pooling::SharedInstance->pooledObjects) r->setActive(true);
  const size_t before = engine.liveObjectCount();
  pickup->BulletLine({3, 1}, {0, 1});
  pickup->BulletLine({3, 1}, {0, 1});
  frames(1);
  EXPECT_EQ(engine.liveObjectCount(), before);
}

TEST_F(PooledEffects, AWoundOnALimbThatIsClearedAwayGoesBackToItsPool) {
  game::Zombie_Health* zombie = limbAt({3, 1});
  eng::Object* limb = zombie->object()->findChild("torso");
  frames(1);
  auto* pool = game::Object_Pooling_2::SharedInstance.get();
  std::vector<eng::Object*> copies;
  for (auto& r : pool->pooledObjects) copies.push_back(r.get());
  pickup->DestructionFX({3, 1.1f}, &limb->transform());
  eng::Object* wound = nullptr;
  for (eng::Object* c : copies)
    if (c->activeSelf()) wound = c;
  ASSERT_NE(wound, nullptr);
  EXPECT_EQ(wound->parent(), limb);
  eng::destroy(zombie->object());  // the corpse is cleared away with the wound on it
  frames(1);
  ASSERT_TRUE(wound->isAlive());
  EXPECT_EQ(wound->parent(), nullptr);
  EXPECT_FALSE(wound->activeSelf()) << "free again";
  // The pool did not notice a loss and did not build itself again.
  EXPECT_NE(pool->GetPooledObject(), nullptr);
  for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(pool->pooledObjects[i].get(), copies[i]);
  // Its routine runs out harmlessly on the free copy.
  run(5.5);
  EXPECT_FALSE(wound->activeSelf());
}

TEST_F(PooledEffects, ASceneLoadTakesCopiesThatALimbLetGo) {
  engine.scenes().add("Next", [] {});
  game::Zombie_Health* zombie = limbAt({3, 1});
  eng::Object* limb = zombie->object()->findChild("torso");
  frames(1);
  pickup->DestructionFX_big({3, 1.1f}, &limb->transform());
  ASSERT_EQ(limb->children().size(), 1u);
  eng::Ref<eng::Object> wound(limb->children().front());
  std::vector<eng::Ref<eng::Object>> tracers;
  for (auto& r : game::Object_Pooling::SharedInstance->pooledObjects) tracers.emplace_back(r.get());
  // The zombie goes with the scene: the wound it let go must not stay behind in the next one.
  engine.scenes().loadNow("Next");
  EXPECT_FALSE(wound);
  for (auto& t : tracers) EXPECT_FALSE(t);
}

}  // namespace
}  // namespace wtest
