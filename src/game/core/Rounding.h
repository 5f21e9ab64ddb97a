#pragma once
// Money and experience read-outs round to the nearest whole number with halves to even, so that
// 2.5 pays 2 and 3.5 pays 4 (no drift upwards over thousands of hits).
#include <string>

namespace game {

// Clamped to the int range; NaN gives 0.
int RoundHalfToEven(double value);
// The rounded value as the decimal text a label shows.
std::string RoundedText(double value);

}  // namespace game
