#pragma once
// One random colour shared by the outfit pieces that use this handler (Sprite_Apply_Color).
#include "engine/core/core.h"

namespace game {

class Sprite_Color_Handler : public eng::Component {
 public:
  eng::Color CurrentColor{1, 1, 1, 1};
  int Color_Number = 0;

  void onCreate() override;
  // The colour of a drawn number 1 to 11.
  static eng::Color ColorFor(int number);
};

class Sprite_Apply_Color : public eng::Component {
 public:
  eng::Ref<Sprite_Color_Handler> SCH;
  void onStart() override;
};

}  // namespace game
