#pragma once
// The death screen: once the soldier's health is gone it plays the vignette, hides the in-game
// interface and shows the retry and quit buttons.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Canvas;
}

namespace game {

class Player_Health;

class Death_Sequence : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<game::Player_Health> Player_Health;
  eng::Ref<eng::Object> Death_Vignette;
  eng::Ref<eng::Object> UI;
  eng::Ref<eng::Object> DEATH_UI;
  eng::Ref<eng::Canvas> canvas;

  Death_Sequence();
  void onStart() override;
  void update() override;
  void start_again();
  void Exit();
};

}  // namespace game
