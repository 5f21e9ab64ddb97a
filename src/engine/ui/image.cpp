/*
 * Keeps an image's fill amount within 0 to 1 and reports it in state dumps.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_format.h"

namespace eng {

void Image::setFillAmount(float amount) {
  // NaN is caught first because clamp would let it through: its comparisons are all false.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("fillAmount", ui_detail::num(fillAmount_));
}

}  // namespace eng
