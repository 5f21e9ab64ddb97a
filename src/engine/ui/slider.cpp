/*
 * Converts between a number, a fraction of its range and a finger's place along the slider. A
 * finger goes through setFromScreen, setNormalizedValue and setValue, where the number is
 * constrained and listeners are told; applyVisuals shows the fraction through the anchors of fill
 * and handle, which the layout then places.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_format.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Slider::constrain(float v) const {
  // std::clamp lets NaN through, and NaN differs from itself, so setValue would notify on every
  // call.
  if (std::isnan(v)) v = min_;
  // std::clamp needs ordered bounds, and min_ may be the larger.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::setRange(float min, float max) {
  min_ = min;
  max_ = max;
  // A value of 8 under a new range 0..5 becomes 5, and listeners hear of it.
  setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
  whole_ = on;
  setValue(value_);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setValue(float v) {
  v = constrain(v);
  // Also ends the loop when a listener sets the same value again.
  if (v == value_) return;
  value_ = v;
  onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = constrain(v); }

void Slider::setNormalizedValue(float t) { setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

void Slider::setFromScreen(Vec2 screen) {
  // The handle travels inside its own area when it has one: the value follows the handle's centre.
  RectTransform* rt = getComponent<RectTransform>();
  if (handleRect)
    if (Object* area = handleRect->object()->parent())
      if (auto* art = area->getComponent<RectTransform>()) rt = art;
  Canvas* c = rt ? rt->canvas() : nullptr;
  if (!rt || !c || rt->size().x <= 0) return;
  Vec3 world = object()->engine().subsystem<UiSystem>().toWorld(*c, screen);
  Vec3 local = rt->transform().inverseTransformPoint(world);
  Rect r = rt->localRect();
  // In a 240-wide area with a central pivot min.x is -120, so local 60 gives 180 / 240 = 0.75.
  setNormalizedValue((local.x - r.min.x) / r.size().x);
}

void Slider::pointerDown(const PointerData& d) {
  if (interactable) setFromScreen(d.position);
}

void Slider::drag(const PointerData& d) {
  if (interactable) setFromScreen(d.position);
}

void Slider::applyVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {t, 1};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, 0.5f};
    handleRect->anchorMax = {t, 0.5f};
    handleRect->anchoredPosition.x = 0;
  }
}

void Slider::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("value", ui_detail::num(value_));
  out.emplace_back("interactable", ui_detail::flag(interactable));
}

}  // namespace eng
