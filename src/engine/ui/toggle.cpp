/*
 * Flips a switch on a click and shows its state. A change goes through setIsOn, which updates the
 * look before listeners run.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/ui_format.h"

namespace eng {

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  on_ = on;
  applyLook();
  onValueChanged(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  on_ = on;
  applyLook();
}

void Toggle::pointerClick(const PointerData&) {
  if (interactable) setIsOn(!on_);
}

void Toggle::applyLook() {
  if (graphic) graphic->setEnabled(on_);
  if (background) {
    // Disabled wins over pressed. update repeats this, so writing interactable directly shows too.
    background->tint = !interactable ? Color(0.55f, 0.55f, 0.55f, 0.55f)
                       : pressed_    ? Color(0.72f, 0.72f, 0.72f, 1)
                                     : Color(1, 1, 1, 1);
  }
}

void Toggle::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("isOn", ui_detail::flag(on_));
  out.emplace_back("interactable", ui_detail::flag(interactable));
}

}  // namespace eng
