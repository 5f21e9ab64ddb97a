#pragma once
// Money and experience read-outs round to the nearest integer, halves to the even neighbour.
#include <cmath>

namespace game {

inline int RoundHalfToEven(double v) {
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return static_cast<int>(r);
}

}  // namespace game
