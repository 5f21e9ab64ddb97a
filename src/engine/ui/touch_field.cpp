/*
 * Records the finger, place and touch count of pointer events for a derived surface to read. All
 * five handlers refresh touchCount_, while pointerId_ changes at pointerDown and outlives the
 * release.
 */
#include "engine/ui/touch_field.h"

namespace eng {

void TouchField::pointerDown(const PointerData& d) {
  pressed_ = true;
  pointerId_ = d.finger;
  last_ = d.position;
  touchCount_ = d.touchCount;
}

void TouchField::pointerUp(const PointerData& d) {
  pressed_ = false;
  touchCount_ = d.touchCount;
}

void TouchField::beginDrag(const PointerData& d) {
  last_ = d.position;
  touchCount_ = d.touchCount;
}

void TouchField::drag(const PointerData& d) {
  last_ = d.position;
  touchCount_ = d.touchCount;
}

void TouchField::endDrag(const PointerData& d) {
  last_ = d.position;
  touchCount_ = d.touchCount;
}

}  // namespace eng
