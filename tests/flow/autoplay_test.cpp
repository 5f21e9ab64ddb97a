// The built-in player, from the title menu: it gets a weapon, goes out and fights, and the same
// seed gives the same game. Now and then it stands its ground until overrun, and it plays on after
// the restart; a stand that cannot end in death is given up in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/player/Player_Health.h"

namespace {

struct Outcome {
  std::string summary;
  std::vector<std::string> log;
  std::vector<double> loggedAt;  // game time of each line of `log`
  std::vector<int> killsAt;      // the player's kill count when each line of `log` was written
  int highestWave = 0;
  int kills = 0;
  int deaths = 0;
  std::string scene;

  // The first line at or after `from` that reads `text`, or log.size().
  size_t find(const std::string& text, size_t from = 0) const {
    return std::find(log.begin() + std::min(from, log.size()), log.end(), text) - log.begin();
  }
};

// `everyFrame` runs before each frame with the outcome so far: a test's hand in the game.
using Hand = std::function<void(eng::Engine&, const Outcome&)>;
Outcome play(unsigned long long seed, double seconds, const Hand& everyFrame = {}) {
  eng::Prefs::reset();
  eng::Engine engine;
  engine.random().setSeed(seed);
  auto& input = engine.subsystem<eng::Input>();
  input.setScreenSize(1920, 1080);
  input.useDefaultBindings();
  engine.subsystem<eng::UiSystem>();
  content::registerContent(engine);
  eng::log::Capture log;
  engine.scenes().loadNow(0);
  game::Autoplay player(engine);
  Outcome out;
  size_t seen = 0;
  auto stamp = [&] {
    for (; seen < log.lines().size(); ++seen) {
      const std::string& text = log.lines()[seen].text;
      // Sounds are made once per process, on first use: that line comes once, whichever run is first.
      if (text.rfind("Audio:", 0) == 0) continue;
      out.log.push_back(text);
      out.loggedAt.push_back(engine.time().time);
      out.killsAt.push_back(player.kills());
    }
  };
  while (engine.time().time < seconds) {
    if (everyFrame) everyFrame(engine, out);
    player.step();
    engine.frame(1.0 / 60);
    stamp();
  }
  out.summary = player.summary();
  out.highestWave = player.highestWave();
  out.kills = player.kills();
  out.deaths = player.deaths();
  out.scene = eng::activeScene().name();
  return out;
}

constexpr const char* kStand = "Autoplay: standing its ground";
constexpr const char* kDead = "DEAD";
constexpr const char* kRestart = "Autoplay: restart after death";
constexpr const char* kGivenUp = "Autoplay: stand given up";
constexpr const char* kTrip = "Autoplay: back at the base to resupply";
constexpr const char* kBlocked = "Autoplay: way back blocked";

TEST(Autoplay, StartsAGameArmsItselfFightsAndTheSameSeedPlaysTheSameGame) {
  Outcome a = play(21, 55);
  EXPECT_GE(a.highestWave, 1) << "it reached the wave level";
  EXPECT_GT(a.kills, 0);
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Control_Scheme), 0) << "it chose the stick scheme";
  EXPECT_NE(a.summary.find("Autoplay: waves survived "), std::string::npos);
  EXPECT_NE(a.summary.find(", kills " + std::to_string(a.kills) + ", Dollars "), std::string::npos);

  Outcome b = play(21, 55);
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.scene, b.scene);
}

// The first time the magazines run out it makes a stand; the crowd overruns it, the death screen's
// retry takes it back to the base, and it arms itself and fights again.
TEST(Autoplay, StandsItsGroundUntilOverrunThenRetriesAndPlaysOn) {
  Outcome o = play(42, 240);
  const size_t stand = o.find(kStand);
  ASSERT_LT(stand, o.log.size()) << "it made a stand";
  const size_t dead = o.find(kDead, stand);
  ASSERT_LT(dead, o.log.size()) << "the stand ended in death";
  EXPECT_EQ(o.find(kGivenUp, stand), o.log.size()) << "it did not give the stand up";
  EXPECT_GE(o.deaths, 1);
  const size_t restart = o.find(kRestart, dead);
  ASSERT_LT(restart, o.log.size()) << "the retry was counted as a restart";
  EXPECT_GT(o.kills, o.killsAt[restart]) << "it armed itself again and killed after the restart";
  EXPECT_GE(o.highestWave, 1);
}

// A soldier the crowd can neither hurt nor shove out through the exit (it is shut from the stand
// until he gives up): the stand is given up when its time is out, and he goes back to the base.
TEST(Autoplay, AStandThatCannotEndInDeathIsGivenUpInTime) {
  const Hand unhurtAndShutIn = [](eng::Engine& engine, const Outcome& sofar) {
    if (auto* h = game::FindWithTag<game::Player_Health>(game::Tags::Player)) h->currentHealth = h->baseHealth;
    if (eng::activeScene().name() != "Wave_Level") return;
    if (eng::Object* exit = engine.findByName("Level_Exit"))
      if (auto* trigger = exit->getComponent<eng::Collider>()) {
        const bool standing = sofar.find(kStand) < sofar.log.size() && sofar.find(kGivenUp) == sofar.log.size();
        trigger->setEnabled(!standing);
      }
  };
  Outcome o = play(42, 275, unhurtAndShutIn);
  EXPECT_EQ(o.deaths, 0);
  const size_t stand = o.find(kStand);
  ASSERT_LT(stand, o.log.size()) << "it made a stand";
  const size_t givenUp = o.find(kGivenUp, stand);
  ASSERT_LT(givenUp, o.log.size()) << "the stand was given up";
  EXPECT_NEAR(o.loggedAt[givenUp] - o.loggedAt[stand], 90.0, 0.1) << "when its time was out";
  EXPECT_LT(o.find(kTrip, givenUp), o.log.size()) << "then back to the base";
}

// A wall across the street between the soldier's spawn point and the exit: the first way back to
// the base is blocked, so he makes a stand there instead, and the death screen takes him home.
TEST(Autoplay, AWayBackThatIsBlockedEndsInAStand) {
  int walled = 0;
  const Hand wallOffTheExit = [&walled](eng::Engine&, const Outcome&) {
    const eng::Scene scene = eng::activeScene();
    if (scene.name() != "Wave_Level" || scene.id() == walled) return;
    walled = scene.id();
    eng::Object* wall = eng::Object::create("Test_Wall");
    wall->setLayer(game::Layers::Ground);
    wall->transform().setPosition(eng::Vec3(-12.5f, 5.5f, 0));
    wall->addComponent<eng::BoxCollider2D>(eng::Vec2(1, 12));
  };
  Outcome o = play(42, 150, wallOffTheExit);
  const size_t blocked = o.find(kBlocked);
  ASSERT_LT(blocked, o.log.size()) << "the way back was found blocked";
  EXPECT_LT(blocked, o.find(kTrip)) << "before any trip to the base";
  EXPECT_EQ(o.find(kStand, blocked), blocked + 1) << "and a stand followed at once";
  const size_t dead = o.find(kDead, blocked);
  ASSERT_LT(dead, o.log.size()) << "the stand ended in death";
  EXPECT_LT(o.find(kRestart, dead), o.log.size());
}

}  // namespace
