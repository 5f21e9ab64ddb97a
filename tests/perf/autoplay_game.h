#pragma once
// The game as the built-in player starts it, for the autoplay tests and benchmark alike.
#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace perf {

// The seed, a 1920x1080 screen with the default bindings, the interface and the game's content on
// `engine`. Scene 0 is left to the caller, so it can listen to the log from the first line.
inline void prepareAutoplayGame(eng::Engine& engine, unsigned long long seed) {
  engine.random().setSeed(seed);
  auto& input = engine.subsystem<eng::Input>();
  input.setScreenSize(1920, 1080);
  input.useDefaultBindings();
  engine.subsystem<eng::UiSystem>();
  content::registerContent(engine);
}

}  // namespace perf
