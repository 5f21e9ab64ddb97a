#pragma once
// Sets the interface up for the scene it sits in, on that scene's first frame: the during-wave
// canvas on or off, the screen uncovered, and (when the scene made the soldier's interface itself,
// because it was started on its own) the scene's home canvas. The soldier's interface is kept across
// loads, so its own first-frame set-up runs only in the scene that made it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class UI_Manager;

class Level_Entry : public eng::Component {
 public:
  // The during-wave canvas is shown in this scene.
  bool duringWave = false;
  // The canvas to show when the interface still shows the base menu it opened on; -1: leave it.
  int homeCanvas = -1;
  eng::Ref<UI_Manager> UI;

  void onStart() override;
};

}  // namespace game
