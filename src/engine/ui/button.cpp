#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_format.h"

namespace eng {

void Button::onCreate() {
  source_ = object()->engine().subsystem<Input>().newSource();
  applyTint();
}

void Button::onDisable() {
  // A button hidden while held lets go, so the flag it set does not stay on.
  if (holders_ > 0) {
    holders_ = 1;
    release(false);
  }
  keyPressing_ = false;
}

void Button::update() { applyTint(); }

void Button::pointerDown(const PointerData&) { press(); }

void Button::pointerUp(const PointerData&) { release(false); }

void Button::pointerClick(const PointerData&) {
  if (interactable) onClick();
}

void Button::press() {
  if (holders_++ == 0) {
    if (!virtualButton.empty()) object()->engine().subsystem<Input>().pressButton(virtualButton, source_);
    onPointerDown();
  }
  applyTint();
}

void Button::release(bool click) {
  if (holders_ == 0) return;
  if (--holders_ == 0) {
    if (!virtualButton.empty()) object()->engine().subsystem<Input>().releaseButton(virtualButton, source_);
    onPointerUp();
    if (click && interactable) onClick();
  }
  applyTint();
}

void Button::applyTint() {
  Image* img = targetGraphic ? targetGraphic.get() : getComponent<Image>();
  if (img) img->tint = !interactable ? disabledTint : pressed() ? pressedTint : normalTint;
  // The labels only when the state changes: a walk of the children, not one a frame.
  if (labelsDimmed_ != !interactable) {
    labelsDimmed_ = !interactable;
    for (Text* t : object()->getComponentsInChildren<Text>(true))
      t->tint = labelsDimmed_ ? disabledLabelTint : Color{1, 1, 1, 1};
  }
}

void Button::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("interactable", ui_detail::flag(interactable));
}

}  // namespace eng
