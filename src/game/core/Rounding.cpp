/*
 * Rounds numbers for read-outs and turns them into text; RoundedText goes through RoundHalfToEven,
 * so label and payout agree.
 */
#include "game/core/Rounding.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

int RoundHalfToEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::floor(value);
  double frac = value - r;
  // For -2.5, floor gives -3 and frac 0.5; -3 is odd, so r becomes -2.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

std::string RoundedText(double value) { return std::to_string(RoundHalfToEven(value)); }

std::string DecimalText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

}  // namespace game
