#pragma once
// Money and experience read-outs round to the nearest whole number with halves to even, so that
// 2.5 pays 2 and 3.5 pays 4 (no drift upwards over thousands of hits).
#include <string>

namespace game {

// Clamped to the int range; NaN gives 0.
int RoundHalfToEven(double value);
// The rounded value as the decimal text a label shows.
std::string RoundedText(double value);
// A float as the HUD's timers show it: seven significant digits and no trailing zeros, so the
// grenade cooldown reads 9.9 and the kick weight 0.3.
std::string DecimalText(float value);

}  // namespace game
