#pragma once
// The touch surface of control scheme 1 (tag "Touch_Field"): whether a finger is on it and where
// the last pointer event happened. The soldier aims at PointerOld and fires while Pressed. It keeps
// taking touches after its canvas is hidden.
#include "engine/core/math.h"
#include "engine/ui/touch_field.h"

namespace game {

class FixedTouchField : public eng::TouchField {
 public:
  eng::Vec2 PointerOld{0, 0};  // screen pixels
  int PointerId = 0;
  bool Pressed = false;
  int TouchID = 0;

  void update() override;

  void pointerDown(const eng::PointerData& d) override;
  void pointerUp(const eng::PointerData& d) override;
  void beginDrag(const eng::PointerData& d) override;
  void drag(const eng::PointerData& d) override;
  void endDrag(const eng::PointerData& d) override;
};

}  // namespace game
