#pragma once
// A touch surface: reports pointer down, up, begin drag, drag and end drag with screen positions and
// the number of fingers on the screen. It keeps working while its canvas is disabled, so a control
// scheme can aim and fire with it under a hidden HUD. Game surfaces derive from it and override the
// handlers (call the base to keep the fields current).
#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace eng {

class TouchField : public Component, public PointerTarget {
 public:
  // A finger is on the field, which one, and where the latest event happened (screen pixels).
  bool pressed() const { return pressed_; }
  int pointerId() const { return pointerId_; }
  Vec2 lastPosition() const { return last_; }
  // Fingers on the screen as of the latest event.
  int touchCount() const { return touchCount_; }

  void pointerDown(const PointerData& d) override;
  void pointerUp(const PointerData& d) override;
  void beginDrag(const PointerData& d) override;
  void drag(const PointerData& d) override;
  void endDrag(const PointerData& d) override;

  bool worksOnDisabledCanvas() const override { return true; }
  bool keepsDrags() const override { return true; }
  PointerUse use() const override { return PointerUse::Field; }

 private:
  bool pressed_ = false;
  int pointerId_ = 0;
  Vec2 last_{0, 0};
  int touchCount_ = 0;
};

}  // namespace eng
