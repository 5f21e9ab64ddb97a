#pragma once
// Draws one sprite at its object's world pose (mirroring and rotation flattened to the screen).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"  // Bounds2D

namespace eng {

struct Sprite;
template <class T>
class SlotList;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
 public:
  // Sprite by path under assets/sprites without the extension, e.g. "soldier/head".
  std::string sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false;  // mirrors about the pivot
  bool flipY = false;
  bool visible = true;  // "enabled" of the renderer is the component's enabled flag; this hides it too
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Size multiplier on top of the transform (1 = the sprite's own size at 100 px per unit).
  Vec2 size{1, 1};
  // Lit by the global light (world sprites); false for effects that glow on their own.
  bool lit = true;

  void setSprite(const std::string& path) { sprite = path; }

  // The sprite's size in world units at scale 1 (from its SVG; zero when the file is missing).
  // Reads the file's header once per path; needs no open renderer.
  Vec2 spriteSize() const;
  // The world-space box around the drawn quad (all four corners, any rotation); an empty box at
  // the object's position when the sprite is missing.
  Bounds2D bounds() const;

  void onEnable() override;
  void onDisable() override;
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  template <class T>
  friend class SlotList;
  friend class Renderer;
  int renderSlot_ = -1;
  // The renderer's sprite for `sprite`, looked up again only when the path changes. The path is
  // the renderer's own key (which lives as long as the renderer), so a first draw copies nothing.
  const Sprite* resolved_ = nullptr;
  const std::string* resolvedPath_ = nullptr;
  const void* resolvedBy_ = nullptr;
};

}  // namespace eng
