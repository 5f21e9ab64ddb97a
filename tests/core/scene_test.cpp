// Scenes load at a frame boundary; kept objects survive; handles forget unloaded scenes.
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using eng::Object;

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = engine.scenes();
    // The order of registration sets the build indices: Menu is 0, Wave is 1 and Base_v1 is 2. The
    // tests that load by number rely on it.
    s.add("Menu", [] { Object::create("menu_thing"); });
    s.add("Wave", [] { Object::create("wave_thing"); });
    s.add("Base_v1", [] { Object::create("base_thing"); });
  }
  eng::Engine engine;
};

TEST_F(Scenes, LoadsTakeEffectAtAFrameBoundaryAndKeptObjectsSurvive) {
  engine.scenes().loadNow("Menu");
  Object* kept = Object::create("soldier");
  Object* gun = Object::create("gun", kept);
  kept->keepAcrossLoads();
  // The Ref turns false once its object is destroyed, so it shows whether the old scene is still
  // there.
  eng::Ref<Object> menuThing(engine.findByName("menu_thing"));
  ASSERT_TRUE(menuThing);
  engine.scenes().load("Base_v1");
  EXPECT_TRUE(menuThing);  // not yet
  EXPECT_EQ(engine.scenes().active().name(), "Menu");
  engine.frame(1.0 / 60);
  EXPECT_FALSE(menuThing);
  EXPECT_EQ(engine.scenes().active().name(), "Base_v1");
  EXPECT_NE(engine.findByName("base_thing"), nullptr);
  EXPECT_NE(engine.findByName("soldier"), nullptr);
  // The gun was never marked as kept; it survives because it is a child of the soldier, which was.
  EXPECT_EQ(gun->parent(), kept);
}

TEST_F(Scenes, HandleNamesAreEmptyAfterUnloadEvenWhenTheSameSceneLoadsAgain) {
  engine.scenes().loadNow("Base_v1");
  eng::Scene base = engine.scenes().active();
  EXPECT_EQ(base.name(), "Base_v1");
  engine.scenes().loadNow("Wave");
  EXPECT_EQ(base.name(), "");
  engine.scenes().loadNow("Base_v1");
  // A handle stands for one load of a scene, not for its name, so loading Base_v1 again does not
  // revive it.
  EXPECT_EQ(base.name(), "");
  EXPECT_EQ(engine.scenes().active().name(), "Base_v1");
  EXPECT_EQ(engine.scenes().active().buildIndex(), 2);
}

TEST_F(Scenes, BackgroundLoadReportsProgressThenDone) {
  engine.scenes().loadNow(0);
  auto op = engine.scenes().loadAsync(1);
  EXPECT_FALSE(op->isDone);
  int frames = 0;
  float last = 0;
  // The cap of 20 frames ends the loop if the load never finishes; the check on isDone below then
  // fails.
  while (!op->isDone && frames < 20) {
    engine.frame(1.0 / 60);
    EXPECT_GE(op->progress, last);
    last = op->progress;
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(engine.scenes().active().name(), "Wave");
}

TEST_F(Scenes, UnknownScenesAreLoggedAndIgnored) {
  engine.scenes().loadNow(0);
  eng::log::Capture cap;
  engine.scenes().load("Nowhere");
  // Only indices 0 to 2 are registered, so 17 matches nothing. Each of the two bad requests logs
  // one error.
  engine.scenes().load(17);
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.scenes().active().name(), "Menu");
  EXPECT_EQ(cap.countErrors(), 2);
}

}  // namespace
