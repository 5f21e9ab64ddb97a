#pragma once
// A value between a minimum and a maximum, set by dragging along the slider. Its fill rectangle
// stretches to the value and its handle sits at it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/binding.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Slider : public Component, public PointerTarget {
 public:
  Event<float> onValueChanged;
  bool interactable = true;
  Ref<RectTransform> fillRect;    // child stretched from the left to the value
  Ref<RectTransform> handleRect;  // child placed at the value

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // Changing the range or the rounding keeps the value inside it.
  void setRange(float min, float max);
  void setWholeNumbers(bool on);
  float value() const { return value_; }
  // 0..1 along the range.
  float normalizedValue() const;
  void setValue(float v);
  void setValueWithoutNotify(float v);
  void setNormalizedValue(float t);

  void pointerDown(const PointerData& d) override;
  void drag(const PointerData& d) override;
  bool interactive() const override { return interactable; }
  bool keepsDrags() const override { return true; }
  float dragThreshold() const override { return 0; }

  // Places the fill and the handle (the layout calls it before laying out the children).
  void applyVisuals();

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  float constrain(float v) const;
  void setFromScreen(Vec2 screen);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace eng
