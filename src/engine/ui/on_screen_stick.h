#pragma once
// An on-screen stick: the finger that goes down on it drags the knob, which follows within `radius`
// of its rest position and springs back on release. The knob's offset divided by the radius is
// published as two named virtual axes. When no finger holds it the knob shows what the keyboard, a
// pad or a script push on those axes, so a stick that fires past a threshold fires with them too.
//
// The knob and its rest are ordinary interface objects: their positions compare in canvas units.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class OnScreenStick : public Component, public PointerTarget {
 public:
  Ref<RectTransform> knob;
  float radius = 110;  // canvas units
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // The knob shows the axes' other sources while no finger holds it.
  bool showOtherSources = true;

  // The published offset: length 0..1.
  Vec2 value() const { return value_; }
  bool held() const { return finger_.has_value(); }
  // Takes the knob's present place as its rest (after the stick or the knob was moved).
  void recordRest();
  // The knob's rest, as its anchored position.
  Vec2 restPosition() const { return rest_; }

  void onCreate() override;
  void onDisable() override;

  void pointerDown(const PointerData& d) override;
  void pointerUp(const PointerData& d) override;
  bool keepsDrags() const override { return true; }
  float dragThreshold() const override { return 0; }

  // Called by the interface each input step with the holding finger's point in the knob's parent
  // space (nullptr when no finger holds it): follow it, or show the other sources; then publish.
  void step(Input& input, const Vec2* fingerLocal);

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  void placeKnob(Vec2 offsetUnits);
  Input::Source source_ = 0;
  std::optional<int> finger_;
  Vec2 rest_{0, 0};
  bool restRecorded_ = false;
  Vec2 value_{0, 0};
};

}  // namespace eng
