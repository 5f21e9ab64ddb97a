// The built-in player, from the title menu: it gets a weapon, goes out and fights, and the same
// seed gives the same game. Now and then it stands its ground until overrun, and it plays on after
// the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../perf/autoplay_game.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/PrefKeys.h"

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
  perf::prepareAutoplayGame(engine, seed);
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
  Outcome o = play(42, 290);
  const size_t stand = o.find(kStand);
  ASSERT_LT(stand, o.log.size()) << "it made a stand";
  const size_t dead = o.find(kDead, stand);
  ASSERT_LT(dead, o.log.size()) << "the stand ended in death";
  EXPECT_GE(o.deaths, 1);
  const size_t restart = o.find(kRestart, dead);
  ASSERT_LT(restart, o.log.size()) << "the retry was counted as a restart";
  EXPECT_GT(o.kills, o.killsAt[restart]) << "it armed itself again and killed after the restart";
  EXPECT_GE(o.highestWave, 1);
}

TEST(Autoplay, TheInterfaceLaidOutOnlyWhereItChangedMatchesAFreshLayoutEveryFrame) {
  // The real screens as a player goes through them: the title menu, the base with its arsenal,
  // the wave level with the HUD, sticks held and magazines emptied.
  std::vector<std::string> scenes;
  int frames = 0;
  std::string first;
  play(7, 40, [&](eng::Engine& engine, const Outcome&) {
    auto& ui = engine.subsystem<eng::UiSystem>();
    const std::string& scene = eng::activeScene().name();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    ui.layout();
    std::string why;
    if (!ui.layoutMatchesFull(&why) && first.empty())
      first = scene + " at " + std::to_string(engine.time().time) + " s: " + why;
    ++frames;
  });
  EXPECT_EQ(first, "");
  EXPECT_GE(scenes.size(), 3u) << "menu, base and wave level";
  EXPECT_GT(frames, 2000);
}

}  // namespace
