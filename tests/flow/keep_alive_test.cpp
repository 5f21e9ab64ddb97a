// Objects kept across scene loads: the first copy of an ID wins, later copies switch themselves off
// before anything else of theirs runs, and a destroyed keeper is replaced by the next copy made.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/ui/DoNOT_Destroy.h"
#include "game/ui/NoDestroy.h"

namespace {

// Publishes itself on creation, as the soldier's singletons do.
struct Probe : eng::Component {
  static inline eng::Ref<Probe> SharedInstance;
  bool created = false;
  void onCreate() override {
    created = true;
    SharedInstance = this;
  }
};

eng::Object* keptCopy(const char* id, const char* name) {
  eng::Object* o = eng::Object::create(name);
  o->addComponent<game::NoDestroy>()->ID = id;
  o->addComponent<Probe>();
  eng::Object::create("Child", o)->addComponent<Probe>();
  return o;
}

class KeepAlive : public ::testing::Test {
 protected:
  eng::Engine engine;
  void SetUp() override {
    auto& s = engine.scenes();
    s.add("First", [] { keptCopy("Soldier", "Soldier_First"); });
    s.add("Second", [] {
      keptCopy("Soldier", "Soldier_Second");
      keptCopy("Camera", "Camera_Second");
    });
  }
  eng::Object* named(const char* n) const {
    for (auto& o : engine.objects())
      if (o->isAlive() && o->name == n && !o->destroyPending()) return o.get();
    return nullptr;
  }
};

TEST_F(KeepAlive, TheFirstCopyWinsAndLaterCopiesSwitchOffBeforeTheyRun) {
  engine.scenes().loadNow("First");
  eng::Object* first = named("Soldier_First");
  ASSERT_NE(first, nullptr);
  Probe* firstProbe = first->getComponent<Probe>();

  engine.scenes().loadNow("Second");
  ASSERT_EQ(named("Soldier_First"), first) << "the kept copy was destroyed by the load";
  EXPECT_TRUE(first->activeInHierarchy());
  eng::Object* second = named("Soldier_Second");
  ASSERT_NE(second, nullptr) << "a later copy is switched off, not destroyed";
  EXPECT_FALSE(second->activeSelf());
  // Neither the copy nor anything under it ran: no shared instance points at it.
  EXPECT_FALSE(second->getComponent<Probe>()->created);
  EXPECT_FALSE(second->findChild("Child")->getComponent<Probe>()->created);
  EXPECT_NE(Probe::SharedInstance.get(), second->findChild("Child")->getComponent<Probe>());
  EXPECT_NE(Probe::SharedInstance.get(), second->getComponent<Probe>());
  EXPECT_TRUE(firstProbe->created);
  // Another ID is kept on its own.
  eng::Object* camera = named("Camera_Second");
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->activeInHierarchy());
  EXPECT_TRUE(camera->keptAcrossLoads());
}

TEST_F(KeepAlive, ADestroyedKeeperIsReplacedByTheNextCopy) {
  engine.scenes().loadNow("First");
  eng::Object* first = named("Soldier_First");
  eng::destroy(first);
  engine.runFrames(1);
  engine.scenes().loadNow("Second");
  eng::Object* second = named("Soldier_Second");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->activeInHierarchy());
  EXPECT_TRUE(second->getComponent<Probe>()->created);
  EXPECT_TRUE(second->keptAcrossLoads());
  engine.scenes().loadNow("First");
  EXPECT_EQ(named("Soldier_Second"), second);
  EXPECT_FALSE(named("Soldier_First")->activeSelf());
}

TEST_F(KeepAlive, AMarkedObjectSurvivesLoadsWithItsHierarchy) {
  engine.scenes().add("Marked", [] {
    eng::Object* root = eng::Object::create("Root");
    eng::Object::create("Marker", root)->addComponent<game::DoNOT_Destroy>();
  });
  engine.scenes().loadNow("Marked");
  engine.scenes().loadNow("First");
  eng::Object* root = named("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->findChild("Marker"), nullptr);
}

}  // namespace
