#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace eng {

int Text::pixelSize(float pxPerUnit) const {
  const int px = static_cast<int>(std::lround(fontSize * pxPerUnit));
  // An element scaled down to nothing (a closing animation) draws no text rather than floored text.
  if (px < 3) return 0;
  return std::max(px, kMinPixels);
}

void Text::dumpState(std::vector<std::pair<std::string, std::string>>& out) const { out.emplace_back("text", text); }

}  // namespace eng
