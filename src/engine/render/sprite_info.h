#pragma once
// What the root <svg> element of a sprite file says: its size in pixels at the 1920x1080
// reference, its pivot (data-pivot="X Y") and named points (data-muzzle, data-ejector, ...).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct SpriteInfo {
  bool found = false;  // the file exists and its root element could be read
  std::string file;    // full path of the SVG file
  int width = 0, height = 0;
  Vec2 pivot{0, 0};  // pixels from the top left; the centre when the file names none
  std::vector<std::pair<std::string, Vec2>> points;
};

// Parses the root element; false when the text has no <svg> element with a usable size.
bool parseSvgHeader(std::string_view text, SpriteInfo& out);

// The header of assets/sprites/<path>.svg, read once per path and kept.
const SpriteInfo& spriteInfo(const std::string& path);
void clearSpriteInfoCache();

}  // namespace eng
