// The operator's level: the bar, its read-outs, the stored pair of keys and the curve of
// experience a level needs, across restarts.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/Level.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"

namespace {

// Each test gets an empty store; start() builds the read-outs and the level, and gains go in
// through Level_up_handler(). The store is reached by static calls and outlives the scene objects,
// so it alone links the runs on either side of a restart().
class OperatorLevel : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::log::Capture log;
  eng::Text* levelText = nullptr;
  eng::Text* expText = nullptr;
  eng::Image* bar = nullptr;
  game::Level* level = nullptr;

  void SetUp() override { eng::Prefs::reset(); }

  template <class T>
  T* tagged(const char* tag) {
    eng::Object* o = eng::Object::create(tag);
    o->setTag(tag);
    return o->addComponent<T>();
  }
  // A scene with the status bar's read-outs and the level, run to its first frame.
  void start(float multiplier = 0.001f) {
    levelText = tagged<eng::Text>("player_level_text");
    expText = tagged<eng::Text>("player_level_exp_text");
    bar = tagged<eng::Image>("Player_Level_Bar");
    level = eng::Object::create("Enemy Manager")->addComponent<game::Level>();
    // Set before the first frame, so the level already sees the scene's value when it first runs.
    level->initial_xp_multiplier = multiplier;
    engine.runFrames(2);
  }
  // A restart: everything goes, the store stays.
  void restart(float multiplier = 0.001f) {
    // The four pointers are stale from here until start() sets them again.
    for (auto& o : engine.objects()) eng::destroy(o.get());
    engine.runFrames(1);
    start(multiplier);
  }
};

TEST_F(OperatorLevel, FreshStoreCreatesBothKeysAtZeroAndTheFirstGainShowsBarPoints) {
  start();
  EXPECT_EQ(eng::Prefs::GetInt("Operator_Level"), 0);
  EXPECT_TRUE(eng::Prefs::HasKey("Operator_Exp"));
  level->Level_up_handler(250);  // 0.25 of the bar
  // The read-out is the fill times 1000: 250 points at 0.001 each fill 0.25.
  EXPECT_EQ(expText->text, "EXP 250/1000");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("Operator_Exp"), 0.25f);
}

TEST_F(OperatorLevel, AGainPastTheTopLevelsUpOnceAndStoresTheEmptyBar) {
  start();
  level->Level_up_handler(900);
  // The bar stands at 0.9 and this gain is worth 5.0, yet one call gives one level and the surplus
  // is dropped.
  level->Level_up_handler(5000);
  EXPECT_EQ(level->level, 1);
  EXPECT_EQ(levelText->text, "Level 1");
  EXPECT_FLOAT_EQ(level->fill(), 0);
  // A quit right now comes back to level 1 with an empty bar, not level 1 with the old full one.
  EXPECT_EQ(eng::Prefs::GetInt("Operator_Level"), 1);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("Operator_Exp"), 0);
}

TEST_F(OperatorLevel, TheBoostDoublesTheBar) {
  start();
  level->object()->addComponent<game::Player_Buffs_Rewards_Handler>()->x2Xp_Operator = true;
  level->Level_up_handler(100);
  EXPECT_EQ(expText->text, "EXP 200/1000");
}

TEST_F(OperatorLevel, TheCurveFollowsTheLevelAcrossSceneLoads) {
  start();
  // Each call adds one level however large the gain, so the multiplier ends at 0.001 - 3 x 0.0001
  // = 0.0007.
  for (int i = 0; i < 3; ++i) level->Level_up_handler(100000);
  ASSERT_EQ(level->level, 3);
  EXPECT_NEAR(level->initial_xp_multiplier, 0.0007f, 1e-7);
  restart();
  // The scene sets 0.001 again; level 3 still needs the experience of level 3.
  EXPECT_EQ(level->level, 3);
  EXPECT_NEAR(level->initial_xp_multiplier, 0.0007f, 1e-7);
  // 1000 points fill 0.7 at level 3; at the scene's 0.001 they would fill the whole bar.
  level->Level_up_handler(1000);
  EXPECT_EQ(expText->text, "EXP 700/1000");
}

TEST(OperatorCurve, TheMultiplierStopsAtItsFloor) {
  // Each level takes 0.0001 off, down to 0.0002: level 8 lands on the floor and level 50 would
  // otherwise give -0.004. A scene value already below the floor is kept, not raised, and a
  // negative level counts as 0.
  struct Case {
    float scene;
    int level;
    float expected;
  } cases[] = {{0.001f, 0, 0.001f}, {0.001f, 1, 0.0009f}, {0.001f, 8, 0.0002f}, {0.001f, 50, 0.0002f},
               {0.00015f, 3, 0.00015f}, {0.001f, -4, 0.001f}};
  for (const Case& c : cases)
    EXPECT_NEAR(game::Level::MultiplierForLevel(c.scene, c.level), c.expected, 1e-8) << c.scene << " " << c.level;
}

TEST_F(OperatorLevel, ARestartShowsTheStoredLevelAndFill) {
  struct Case {
    const char* name;
    bool hasLevel, hasExp;
    int storedLevel;
    float storedExp;
    int level;
    const char* exp;
  } cases[] = {
      {"both", true, true, 4, 0.3f, 4, "EXP 300/1000"},
      {"fill lost", true, false, 6, 0, 6, "EXP 0/1000"},
      {"level lost", false, true, 0, 0.5f, 0, "EXP 500/1000"},
  };
  // Only the flagged keys are written, so a lost key is absent and not a stored 0. The key that
  // survives keeps its value; the lost one starts at 0 and is created again.
  for (const Case& c : cases) {
    eng::Prefs::reset();
    if (c.hasLevel) eng::Prefs::SetInt("Operator_Level", c.storedLevel);
    if (c.hasExp) eng::Prefs::SetFloat("Operator_Exp", c.storedExp);
    restart();
    EXPECT_EQ(level->level, c.level) << c.name;
    EXPECT_EQ(levelText->text, "Level " + std::to_string(c.level)) << c.name;
    EXPECT_EQ(expText->text, c.exp) << c.name;
    EXPECT_TRUE(eng::Prefs::HasKey("Operator_Level") && eng::Prefs::HasKey("Operator_Exp")) << c.name;
    EXPECT_EQ(eng::Prefs::GetInt("Operator_Level"), c.level) << c.name;
  }
}

}  // namespace
