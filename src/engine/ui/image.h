#pragma once
// A picture in an interface rectangle: a sprite (SVG under assets/sprites), or without one a flat
// panel with rounded corners. The fill amount shows part of it (bars, rings, cooldowns); it is
// always kept within 0..1, whatever a caller writes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  // Sprite path without the extension ("ui/stick_knob"); empty: a flat panel.
  std::string sprite;
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  // Radial: the ring starts at 12 o'clock.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Keeps the sprite's proportions inside the rectangle.
  bool preserveAspect = false;
  // Corner radius of a flat panel, in canvas units.
  float cornerRadius = 0;
  // A flat panel's border (canvas units wide; 0: none), drawn around the whole panel.
  float outlineWidth = 0;
  Color outlineColor{0x3a / 255.0f, 0x42 / 255.0f, 0x56 / 255.0f, 1};
  // Takes touches (and so covers what lies below it).
  bool raycastTarget = true;
  // Set by a button, slider or toggle to show pressed or disabled; multiplies color.
  Color tint{1, 1, 1, 1};

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  void setSprite(const std::string& path) { sprite = path; }

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
