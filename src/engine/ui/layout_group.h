#pragma once
// Places the children of its element one after another in a row (left to right) or a column (top
// to bottom), with spacing and padding; a row of magazine icons, the entries of a list. With
// fitContent its own length along the row or column grows to hold them.
#include "engine/core/component.h"

namespace eng {

enum class LayoutDirection { Row, Column };
enum class LayoutAlign { Start, Center, End };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  LayoutDirection direction = LayoutDirection::Row;
  float spacing = 0;
  Padding padding;
  // Across the row or column: where children sit, or stretched to fill it.
  LayoutAlign childAlignment = LayoutAlign::Start;
  bool stretchAcross = false;
  // Where the run of children starts along the row or column.
  LayoutAlign runAlignment = LayoutAlign::Start;
  bool fitContent = false;
};

}  // namespace eng
