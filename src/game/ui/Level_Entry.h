#pragma once
// Sets the interface up for the scene it sits in, on that scene's first frame, after the canvas
// manager's own: the during-wave canvas on or off, the screen uncovered, and the scene's home
// canvas where the manager left nothing shown (a scene without a main menu, such as the wave level,
// opens on the soldier's controls).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class UI_Manager;

class Level_Entry : public eng::Component {
 public:
  // The during-wave canvas is shown in this scene.
  bool duringWave = false;
  // The canvas to show when the manager shows its main menu or nothing; -1: leave it.
  int homeCanvas = -1;
  eng::Ref<UI_Manager> UI;

  void onStart() override;
};

}  // namespace game
