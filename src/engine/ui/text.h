#pragma once
// A text label: SDL2_ttf with a bundled font. The drawn texture is kept and made again only when the
// text, the size in pixels or the colour changes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Component {
 public:
  static constexpr const char* kSans = "DejaVuSans-Bold";
  static constexpr const char* kMono = "DejaVuSansMono-Bold";  // digits of one width: counters
  // No label is drawn smaller than this many pixels, however small the screen: a 640x360 phone
  // would otherwise shrink 30-unit captions to 10 px. Layouts leave room for labels at the floor.
  static constexpr int kMinPixels = 11;

  std::string text;
  // In canvas units (28 or more on the HUD, 48 or more for titles).
  float fontSize = 36;
  Color color{1, 1, 1, 1};
  // Set by a button to show it disabled; multiplies color when drawn (the texture stays).
  Color tint{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;
  // Font file under assets/fonts without ".ttf".
  std::string font = kSans;
  // Breaks lines at the rectangle's width.
  bool wrap = true;
  // A soft dark copy under the text, for labels over the game world.
  bool shadow = false;
  bool raycastTarget = false;

  void setText(std::string t) { text = std::move(t); }
  // The size in pixels it is drawn at, `pxPerUnit` pixels to a canvas unit: its own size scaled,
  // never under the floor; 0 (not drawn) when its element is shrunk to almost nothing.
  int pixelSize(float pxPerUnit) const;
  // How many times the label's texture was made (tests check that an unchanged label is not redrawn).
  int renderCount() const { return renders_; }

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  friend class UiPainter;
  int renders_ = 0;
};

}  // namespace eng
