#pragma once
// A scrolling list: its element is the window, its content child holds the entries (usually with a
// column or row layout group that fits them). Fingers drag it, the wheel scrolls it, it glides a
// little after a flick and never leaves its ends; what lies outside the window is clipped.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class ScrollRect : public Component, public PointerTarget {
 public:
  Ref<RectTransform> content;
  bool vertical = true;  // false: scrolls sideways
  // Canvas units per wheel step.
  float wheelStep = 90;
  bool inertia = true;
  // Velocity kept after one second of gliding.
  float decelerationRate = 0.135f;

  // Canvas units scrolled from the start (the top, or the left).
  float offset() const { return offset_; }
  void setOffset(float units);
  // How far it can scroll: the content's length beyond the window.
  float maxOffset() const { return maxOffset_; }
  // 0 at the start, 1 at the end.
  float normalizedPosition() const { return maxOffset_ > 0 ? offset_ / maxOffset_ : 0; }
  void setNormalizedPosition(float t) { setOffset(t * maxOffset_); }
  bool dragging() const { return dragging_; }
  // Stops gliding (a finger touched the list).
  void stop() { velocity_ = 0; }

  void beginDrag(const PointerData& d) override;
  void drag(const PointerData& d) override;
  void endDrag(const PointerData& d) override;
  void scroll(Vec2 steps) override;

  // Called by the interface: glide, and fit the content into the window (before it is laid out).
  void step(float dt);
  void placeContent(Vec2 viewportSize, Vec2 contentSize);
  // Called by the interface before the content's size is worked out: its anchors and pivot along
  // the scrolling axis at the window's start.
  void anchorContent();

 private:
  float unitsPerPixel(const PointerData& d) const;
  float offset_ = 0;
  float maxOffset_ = 0;
  float velocity_ = 0;  // units per second
  float pending_ = 0;   // dragged since the last step
  bool dragging_ = false;
};

}  // namespace eng
