#include <cstdio>
#include <memory>

#include "app/frontend.h"
#include "engine/core/engine.h"
#include "game/autoplay/Autoplay.h"

namespace app {

// --autoplay: the built-in player touches the screen before each frame and says how it went when
// the run ends.
void installGame(Frontend& fe) {
  if (!fe.engine || !fe.options || !fe.options->autoplay) return;
  auto player = std::make_shared<game::Autoplay>(*fe.engine);
  fe.beforeFrame.push_back([player] { player->step(); });
  fe.onExit.push_back([player] {
    std::printf("%s\n", player->summary().c_str());
    std::fflush(stdout);
  });
}

}  // namespace app
