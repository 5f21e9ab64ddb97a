#pragma once
// Draws one sprite at its object's world pose (mirroring and rotation flattened to the screen).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

struct Sprite;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
 public:
  // Sprite by path under assets/sprites without the extension, e.g. "soldier/head".
  std::string sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool visible = true;  // "enabled" of the renderer is the component's enabled flag; this hides it too
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Size multiplier on top of the transform (1 = the sprite's own size at 100 px per unit).
  Vec2 size{1, 1};
  // Lit by the global light (world sprites); false for effects that glow on their own.
  bool lit = true;

  void setSprite(const std::string& path) { sprite = path; }
};

}  // namespace eng
