/*
 * Scales each frame by one gain shared by its channels, which drops at once on a peak, creeps back
 * towards 1 and carries over between process calls.
 */
#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

Limiter::Limiter(float ceiling, float releaseSeconds, int rate)
    : ceiling_(ceiling), release_(1 - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * rate))) {}

void Limiter::process(float* samples, size_t frames, int channels) {
  for (size_t f = 0; f < frames; ++f) {
    float* s = samples + f * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(s[c]));
    // Recover slowly, but never let this frame through above the ceiling.
    gain_ += (1 - gain_) * release_;
    // A peak of 1.8 under a ceiling of 0.9 sets the gain to 0.5.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    for (int c = 0; c < channels; ++c) s[c] *= gain_;
  }
}

}  // namespace eng
