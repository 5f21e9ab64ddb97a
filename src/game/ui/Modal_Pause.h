#pragma once
// Holds game time still while the interface waits for an answer: the controls chooser of a first
// run, the settings, a question. Zombies do not walk in on a player who is still reading; time goes
// on when the last such canvas closes. One per scene that runs the waves.
#include "engine/core/component.h"

namespace game {

class Modal_Pause : public eng::Component {
 public:
  // Game time is held now.
  bool paused = false;

  void update() override;
  void onDisable() override { resume(); }
  void onDestroy() override { resume(); }

 private:
  void resume();
};

}  // namespace game
