/*
 * Records the pointer events of the touch surface: each handler first passes the event to the base
 * class, then stores its position, except pointerUp(), which clears Pressed and leaves PointerOld
 * at the last recorded point.
 */
#include "game/player/FixedTouchField.h"

#include "engine/core/core.h"
#include "engine/input/input.h"

namespace game {

void FixedTouchField::update() {
  // Counted from zero: with two touches down TouchID becomes 1, and it keeps its last value after
  // release.
  if (Pressed) TouchID = object()->engine().subsystem<eng::Input>().touchCount() - 1;
}

void FixedTouchField::pointerDown(const eng::PointerData& d) {
  eng::TouchField::pointerDown(d);
  Pressed = true;
  PointerId = d.finger;
  PointerOld = d.position;
}

void FixedTouchField::pointerUp(const eng::PointerData& d) {
  eng::TouchField::pointerUp(d);
  Pressed = false;
}

void FixedTouchField::beginDrag(const eng::PointerData& d) {
  eng::TouchField::beginDrag(d);
  PointerOld = d.position;
}

void FixedTouchField::drag(const eng::PointerData& d) {
  eng::TouchField::drag(d);
  PointerOld = d.position;
}

void FixedTouchField::endDrag(const eng::PointerData& d) {
  eng::TouchField::endDrag(d);
  PointerOld = d.position;
}

}  // namespace game
