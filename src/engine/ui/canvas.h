#pragma once
// The root of an interface tree. A screen canvas covers the screen: its units are those of the
// 1920x1080 reference scaled to the screen, so a layout made once fits every aspect ratio. A world
// canvas sits in the game world (a health bar above the soldier) and may follow an object.
//
// A disabled canvas (the component's enabled flag) draws nothing and its controls ignore input; a
// touch field under it still receives pointer events. Canvases draw by ascending sortOrder, and
// the top one gets the finger first.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Object;

enum class RenderMode { ScreenSpace, WorldSpace };

enum class ScaleMode {
  // 1080 units high on every screen: a wider phone gets more width.
  MatchHeight,
  // Like MatchHeight on screens at least 16:9 wide; on narrower ones (4:3 tablets, a window
  // dragged tall) 1920 units wide instead, so the reference layout always fits.
  Expand,
};

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  RenderMode renderMode = RenderMode::ScreenSpace;
  ScaleMode scaleMode = ScaleMode::Expand;
  int sortOrder = 0;
  // World canvases: the object followed (its position plus the offset, in world units) each frame.
  Ref<Object> follow;
  Vec3 followOffset{0, 0, 0};
  // World canvases: never fewer pixels than this to a canvas unit. On a small screen the canvas
  // grows about its pivot (its scale is multiplied) so its labels stay as readable as on a large
  // one; 0 lets it shrink with the view.
  float minPixelsPerUnit = 0;
  // A canvas that waits for an answer (a chooser, the settings, a question): while one is shown
  // the game may hold its time still (UiSystem::modalShown).
  bool modal = false;
  // Drawn and touched only while this other canvas is shown too (a scene's hint that belongs with
  // the HUD gives way to the menus that hide the HUD). Empty: on its own.
  Ref<Canvas> shownWith;

  // Pixels per canvas unit for a screen of this size.
  float scaleFor(int screenW, int screenH) const;
  // As last laid out.
  float scaleFactor() const { return scale_; }
  Vec2 size() const { return size_; }
  // Enabled, every canvas above it too, and the canvas it is shown with.
  bool shown() const;
  // Active, enabled, and every canvas above it too (the shown-with link aside).
  bool enabledInHierarchy() const;
  // No canvas above it: it is laid out as a canvas of its own.
  bool isRoot() const;

  void onCreate() override;
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  friend class UiSystem;
  float scale_ = 1;
  Vec2 size_{kReferenceWidth, kReferenceHeight};
  // World canvases grown for minPixelsPerUnit: the factor applied to the scale the builder set.
  float grown_ = 1;
  // The canvases on its object and above it, nearest first, found for the objects on the way to
  // the root as recorded in chain_: asked every layout, so looked for again only when one of those
  // objects is another or its components changed.
  struct Link {
    const Object* object;
    uint64_t order;  // objects are told apart by creation, not by address
    uint32_t components;
  };
  mutable std::vector<Link> chain_;
  mutable std::vector<const Canvas*> up_;
  mutable size_t own_ = 0;  // how many of up_ are on its own object
  const std::vector<const Canvas*>& canvasesUp() const;
};

// Shows its object's canvas only with the canvas of the first active object carrying `tag`
// (Canvas::shownWith), looked up again whenever that one is gone: for a scene's pieces that belong
// with an interface made elsewhere (an exit's hint with the HUD of a soldier from another scene).
class ShownWithTag : public Component {
 public:
  std::string tag;
  void update() override;
};

}  // namespace eng
