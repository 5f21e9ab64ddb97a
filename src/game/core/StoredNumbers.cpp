/*
 * Reads preferences into their allowed ranges and does clamped integer arithmetic.
 */
#include "game/core/StoredNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace game {

int ReadInt(const PrefKeys::IntKey& key) {
  const int v = eng::Prefs::GetInt(key.name, key.absent);
  const int held = std::clamp(v, key.lo, key.hi);
  if (held != v) {
    eng::log::warn(std::string("Preference \"") + key.name + "\" = " + std::to_string(v) + " is outside " +
                   std::to_string(key.lo) + ".." + std::to_string(key.hi) + "; playing " + std::to_string(held));
    // Written back so that the next read finds a number in range and does not warn again.
    eng::Prefs::SetInt(key.name, held);
  }
  return held;
}

float ReadFill(const char* key, float fallback) {
  const float v = eng::Prefs::GetFloat(key, fallback);
  // NaN compares false with both ends, so clamp would hand it back unchanged.
  if (std::isnan(v)) return 0.0f;
  return std::clamp(v, 0.0f, 1.0f);
}

int AddSaturating(int value, long long delta, int lo, int hi) {
  // Summed as long long: 2,000,000,000 + 2,000,000,000 ends at hi instead of overflowing an int.
  return static_cast<int>(std::clamp(static_cast<long long>(value) + delta, static_cast<long long>(lo),
                                     static_cast<long long>(hi)));
}

}  // namespace game
