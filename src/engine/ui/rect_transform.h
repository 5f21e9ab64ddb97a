#pragma once
// The rectangle of an interface element inside its parent's rectangle, in reference-canvas units
// (a screen canvas is 1080 units high on every screen; see Canvas).
//
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of the element's own.
// With both anchors at one point the element keeps its size and sits `anchoredPosition` away from
// that point (a corner, an edge's middle, the centre); with anchors apart it stretches with its
// parent, `sizeDelta` being how much larger than the anchors' span it is.
//
// The layout writes the element's transform: its local position is the pivot's offset from the
// parent's pivot, so `transform().position()` is the pivot in canvas units on a screen canvas and
// distances between two widgets mean the same on every screen. Moving the transform by code (as a
// settings screen that swaps two sticks does) is taken back into `anchoredPosition` at the next
// layout, so the element stays put relative to its anchors when the screen changes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas;

struct Rect {
  Vec2 min{0, 0}, max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const Rect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  Rect intersect(const Rect& o) const;
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

// Anchor presets: both anchors and the pivot at once.
enum class Anchor {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
  StretchTop, StretchMiddle, StretchBottom,   // full width along one band
  StretchLeft, StretchCenter, StretchRight,   // full height along one band
  Stretch,                                    // fills the parent
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  // A layout group leaves this child where it is.
  bool ignoreLayout = false;

  void setAnchor(Anchor preset);
  // Anchors, position and size in one call (size is the full size for fixed anchors).
  void place(Anchor preset, Vec2 position, Vec2 size);
  // The size the element gets: sizeDelta plus the anchors' span in the parent as last laid out.
  void setSize(Vec2 size);

  // As last laid out: the element's size, and its rectangle around its own pivot.
  Vec2 size() const { return size_; }
  Rect localRect() const { return {-pivot * size_, (Vec2(1) - pivot) * size_}; }
  // The pivot's world position (canvas units on a screen canvas).
  Vec2 interfacePosition() const;
  // The rectangle in world space (canvas units on a screen canvas), scale included.
  Rect worldRect() const;
  // The nearest canvas at or above this element.
  Canvas* canvas() const;

  // Takes a move of the transform by code into anchoredPosition now (the layout does it anyway).
  void pullFromTransform();

  // Set by the layout.
  bool laidOut() const { return laidOut_; }
  // Driven by a layout group or a scrolling list: its anchors and position are theirs.
  bool driven() const { return driven_; }

 private:
  friend class UiSystem;
  Vec2 size_{0, 0};
  Vec2 parentSize_{0, 0};
  Vec2 pivotInParent_{0, 0};  // from the parent's bottom-left corner
  Vec3 written_{0, 0, 0};
  bool laidOut_ = false;
  bool driven_ = false;
  // The interface parts on its object, found once per set of components (the layout asks for them
  // twice a frame for every element, and a type search costs a cast per component).
  enum class PartKind : uint8_t { Slider, ScrollRect, LayoutGroup, Stick, Button, Canvas };
  struct Part {
    PartKind kind;
    Component* component;
  };
  std::vector<Part> parts_;
  uint32_t partsVersion_ = ~0u;
  uint8_t partKinds_ = 0;  // a bit for each kind among parts_
  // Its node in the last layout, valid while that node still names this element.
  int layoutNode_ = -1;
  // What the layout read when it last placed this element and its children, so a later layout can
  // tell whether placing them again could change anything: its own inputs (bit for bit), its
  // transform's move stamp after the layout wrote it, each child (which transform, active or not,
  // which components) and the settings of its groups, lists, sliders and nested canvases.
  Vec2 seenInputs_[5]{};
  bool seenIgnore_ = false;
  uint64_t seenStamp_ = 0;
  struct SeenChild {
    const Transform* transform;
    uint32_t components;
    bool active;
  };
  std::vector<SeenChild> seenChildren_;
  std::vector<uint32_t> seenParts_;
};

}  // namespace eng
