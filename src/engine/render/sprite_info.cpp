/*
 * Takes a sprite's size, pivot and named points from the text of its SVG with a small hand scan,
 * with no XML library behind it. A lookup by path tries a shared cache first; on a miss it reads
 * the head of the file, parses it and stores the result. Failures are stored as well, so a missing
 * file is not tried again until the cache is cleared.
 */
#include "engine/render/sprite_info.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <SDL2/SDL_rwops.h>

#include "engine/core/resources.h"

namespace eng {
namespace {

// Numbers separated by spaces and/or commas; a unit suffix such as "px" ends a number.
int parseNumbers(std::string_view s, float* out, int max) {
  // strtof needs a terminated string, which a string_view does not promise, so the text is copied.
  std::string buf(s);
  const char* p = buf.c_str();
  int n = 0;
  while (*p && n < max) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (!*p) break;
    char* end = nullptr;
    float v = std::strtof(p, &end);
    // Nothing numeric here: the numbers found so far stand, so "12,abc" gives 1.
    if (end == p) break;
    out[n++] = v;
    p = end;
    while (*p && *p != ' ' && *p != ',' && *p != '\t' && *p != '\n' && *p != '\r') ++p;  // "px"
  }
  return n;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool parseSvgHeader(std::string_view text, SpriteInfo& out) {
  // The first "<svg" that opens an element (not inside a comment or declaration).
  size_t at = 0;
  while (true) {
    at = text.find("<svg", at);
    if (at == std::string_view::npos) return false;
    char next = at + 4 < text.size() ? text[at + 4] : '\0';
    // A longer name such as "<svgfoo" is passed over and the search goes on behind it.
    if (isSpace(next) || next == '>' || next == '/') break;
    at += 4;
  }
  size_t i = at + 4;
  float w = 0, h = 0, vb[4] = {0, 0, 0, 0};
  bool haveW = false, haveH = false, haveVb = false, havePivot = false;
  // Points are appended below, so those of an earlier parse into the same struct must go first.
  out.points.clear();
  while (i < text.size() && text[i] != '>') {
    while (i < text.size() && (isSpace(text[i]) || text[i] == '/')) ++i;
    size_t nameStart = i;
    while (i < text.size() && text[i] != '=' && !isSpace(text[i]) && text[i] != '>') ++i;
    std::string_view name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') {
      if (name.empty()) ++i;
      continue;
    }
    ++i;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size()) break;
    char quote = text[i];
    // An unquoted value is not read; the scan carries on from it as if it were the next name.
    if (quote != '"' && quote != '\'') continue;
    size_t valueStart = ++i;
    size_t valueEnd = text.find(quote, valueStart);
    // The closing quote is missing, as when the text was cut off inside a value.
    if (valueEnd == std::string_view::npos) return false;
    std::string_view value = text.substr(valueStart, valueEnd - valueStart);
    i = valueEnd + 1;

    float nums[4];
    if (name == "width") {
      haveW = parseNumbers(value, nums, 1) == 1 && nums[0] > 0;
      if (haveW) w = nums[0];
    } else if (name == "height") {
      haveH = parseNumbers(value, nums, 1) == 1 && nums[0] > 0;
      if (haveH) h = nums[0];
    } else if (name == "viewBox") {
      haveVb = parseNumbers(value, vb, 4) == 4 && vb[2] > 0 && vb[3] > 0;
    } else if (name.substr(0, 5) == "data-" && parseNumbers(value, nums, 2) == 2) {
      std::string key(name.substr(5));
      if (key == "pivot") {
        out.pivot = {nums[0], nums[1]};
        havePivot = true;
      } else {
        out.points.emplace_back(std::move(key), Vec2(nums[0], nums[1]));
      }
    }
  }
  // A missing or non-positive width or height comes from the view box, each on its own: with
  // viewBox "0 0 64 32" and only width="128", the size is 128 x 32.
  if (!haveW && haveVb) w = vb[2];
  if (!haveH && haveVb) h = vb[3];
  if (w <= 0 || h <= 0) return false;
  out.width = static_cast<int>(w + 0.5f);
  out.height = static_cast<int>(h + 0.5f);
  // Halved before rounding: a width of 63.5 is stored as 64 but puts the pivot at 31.75.
  if (!havePivot) out.pivot = {w * 0.5f, h * 0.5f};
  out.found = true;
  return true;
}

namespace {
std::unordered_map<std::string, SpriteInfo>& infoCache() {
  static std::unordered_map<std::string, SpriteInfo> cache;
  return cache;
}
}  // namespace

// The reference stays good while other paths are added, since an unordered_map does not move its
// elements; clearing the cache ends it.
const SpriteInfo& spriteInfo(const std::string& path) {
  auto& cache = infoCache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  SpriteInfo info;
  info.file = Resources::assetPath("sprites/" + path + ".svg");
  if (SDL_RWops* in = SDL_RWFromFile(info.file.c_str(), "rb")) {
    // The root element sits in the first few hundred bytes; read a little more for comments.
    std::string head(4096, '\0');
    // With an item size of 1 the result is a byte count, so a short file loses its zero padding
    // and a failed read leaves an empty text, which does not parse.
    head.resize(SDL_RWread(in, head.data(), 1, head.size()));
    SDL_RWclose(in);
    if (!parseSvgHeader(head, info)) info.found = false;
  }
  return cache.emplace(path, std::move(info)).first->second;
}

void clearSpriteInfoCache() { infoCache().clear(); }

}  // namespace eng
