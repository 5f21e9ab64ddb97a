/*
 * Turns one finger, or the other input sources, into a knob position and two axis values. The
 * pointer handlers claim and release the finger; step measures, publishes under source_ and moves
 * the knob, so a release reaches the axes at the next step.
 */
#include "engine/ui/on_screen_stick.h"

#include "engine/core/object.h"
#include "engine/ui/ui_format.h"

namespace eng {

void OnScreenStick::onCreate() {
  source_ = object()->engine().subsystem<Input>().newSource();
  if (!knob)
    if (Object* k = object()->findChild("Knob")) knob = k->getComponent<RectTransform>();
  if (knob && !restRecorded_) rest_ = knob->anchoredPosition;
}

void OnScreenStick::recordRest() {
  if (!knob) return;
  // A move made by code must reach anchoredPosition first, or the old place would be recorded.
  knob->pullFromTransform();
  rest_ = knob->anchoredPosition;
  restRecorded_ = true;
}

void OnScreenStick::onDisable() {
  finger_.reset();
  value_ = {0, 0};
  if (object()) {
    Input& in = object()->engine().subsystem<Input>();
    in.setAxis(horizontalAxis, source_, 0);
    in.setAxis(verticalAxis, source_, 0);
  }
  placeKnob({0, 0});
}

void OnScreenStick::pointerDown(const PointerData& d) {
  if (!finger_) finger_ = d.finger;
}

void OnScreenStick::pointerUp(const PointerData& d) {
  if (finger_ && *finger_ == d.finger) finger_.reset();
}

void OnScreenStick::placeKnob(Vec2 offset) {
  if (knob) knob->anchoredPosition = rest_ + offset;
}

void OnScreenStick::step(Input& input, const Vec2* fingerLocal) {
  Vec2 shown(0, 0);
  value_ = {0, 0};
  if (finger_ && fingerLocal && knob && radius > 0) {
    // Shifts the rest into the finger's space: local and anchored positions differ by a constant
    // while anchors and parent stay put.
    Vec2 restLocal = Vec2(knob->transform().localPosition()) + (rest_ - knob->anchoredPosition);
    Vec2 off = *fingerLocal - restLocal;
    float len = glm::length(off);
    // With radius 110, a finger 220 away is halved to 110, giving a value of length 1.
    if (len > radius) off *= radius / len;
    value_ = off / radius;
    shown = off;
  } else if (showOtherSources) {
    // Leaving out source_ keeps the stick from reading its own output; value_ stays zero, so the
    // others' push is shown without being published again.
    Vec2 ext(input.getAxisExcept(horizontalAxis, source_), input.getAxisExcept(verticalAxis, source_));
    float len = glm::length(ext);
    if (len > 1) ext /= len;
    shown = ext * radius;
  }
  input.setAxis(horizontalAxis, source_, value_.x);
  input.setAxis(verticalAxis, source_, value_.y);
  placeKnob(shown);
}

void OnScreenStick::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("stick", ui_detail::num(value_.x) + "," + ui_detail::num(value_.y));
}

}  // namespace eng
