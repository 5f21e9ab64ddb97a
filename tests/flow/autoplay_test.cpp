// The built-in player, from the title menu: it gets a weapon, goes out and fights, and the same
// seed gives the same game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/PrefKeys.h"

namespace {

struct Outcome {
  std::string summary;
  std::vector<std::string> log;
  int highestWave = 0;
  int kills = 0;
  std::string scene;
};

Outcome play(unsigned long long seed, double seconds) {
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
  while (engine.time().time < seconds) {
    player.step();
    engine.frame(1.0 / 60);
  }
  Outcome out;
  out.summary = player.summary();
  // Sounds are made once per process, on first use: that line comes once, whichever run is first.
  for (auto& l : log.lines())
    if (l.text.rfind("Audio:", 0) != 0) out.log.push_back(l.text);
  out.highestWave = player.highestWave();
  out.kills = player.kills();
  out.scene = eng::activeScene().name();
  return out;
}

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

}  // namespace
