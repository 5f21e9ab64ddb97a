#pragma once
// What interface elements receive from fingers. A finger belongs to the element it went down on
// until it lifts: it gets the up event wherever the finger is then, and a click only when the finger
// lifts over it without having dragged away.
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace eng {

struct PointerData {
  int finger = 0;
  Vec2 position{0, 0};       // screen pixels, origin top-left, y down
  Vec2 pressPosition{0, 0};  // where the finger went down
  Vec2 delta{0, 0};          // pixels since the finger's previous event
  int touchCount = 0;        // fingers on the screen
  bool mouse = false;
};

// Mixed into components that take fingers (buttons, sticks, sliders, lists, touch fields).
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointerDown(const PointerData&) {}
  virtual void pointerUp(const PointerData&) {}
  virtual void pointerClick(const PointerData&) {}
  virtual void beginDrag(const PointerData&) {}
  virtual void drag(const PointerData&) {}
  virtual void endDrag(const PointerData&) {}
  virtual void scroll(Vec2 /*steps*/) {}

  // Still takes fingers while its canvas is disabled (a touch field that aims and fires).
  virtual bool worksOnDisabledCanvas() const { return false; }
  // False: it still covers what lies below, but nothing happens (a non-interactable button).
  virtual bool interactive() const { return true; }
  // Drags stay with it (sticks, sliders); otherwise a drag inside a scrolling list moves the list.
  virtual bool keepsDrags() const { return false; }
  // Pixels a finger moves before a drag begins.
  virtual float dragThreshold() const { return 10; }
  virtual PointerUse use() const { return PointerUse::Control; }
};

}  // namespace eng
