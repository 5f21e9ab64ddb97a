/*
 * Draws a number once at creation and keeps its colour for the sprites that refer to this handler.
 * Each of them copies the colour in onStart, so onCreate here has to run first.
 */
#include "game/arsenal/Sprite_Color_Handler.h"

#include "engine/render/sprite_renderer.h"

namespace game {

void Sprite_Color_Handler::onCreate() {
  // Integers are drawn up to but not including the maximum: 12, so that 11 (black) can come up.
  Color_Number = eng::Engine::current().random().range(1, 12);
  CurrentColor = ColorFor(Color_Number);
}

eng::Color Sprite_Color_Handler::ColorFor(int number) {
  // Yellow (5, 6) and red (7, 9) have two numbers each, so each comes up 2 times in 11, the other
  // colours once.
  switch (number) {
    case 1:
      return {0, 0, 1, 1};
    case 2:
      return {0, 1, 0, 1};
    case 3:
      return {1, 1, 1, 1};
    case 4:
      return {0.5f, 0.5f, 0.5f, 1};
    case 5:
    case 6:
      return {1, 0.92156863f, 0.015686275f, 1};
    case 7:
    case 9:
      return {1, 0, 0, 1};
    case 8:
      return {1, 0, 1, 1};
    case 10:
      return {0, 1, 1, 1};
    case 11:
      return {0, 0, 0, 1};
    default:
      return {1, 1, 1, 1};
  }
}

void Sprite_Apply_Color::onStart() {
  eng::SpriteRenderer* sr = getComponent<eng::SpriteRenderer>();
  // This copies the colour once; a later change to CurrentColor does not reach the sprite. Without
  // a handler the sprite keeps its own colour.
  if (sr && SCH) sr->color = SCH->CurrentColor;
}

}  // namespace game
