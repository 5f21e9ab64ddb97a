// The effect pools: free copies only, running out, rebuilding after a lost copy, template lists,
// and copies that hang under a limb surviving the limb.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/sprite_renderer.h"
#include "game/weapons/Object_Pooling.h"
#include "game/weapons/Object_Pooling_1.h"
#include "game/weapons/Object_Pooling_2.h"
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
