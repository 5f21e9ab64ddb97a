#pragma once
// The master bus's safety net: sounds are mixed in floating point, so several loud ones at once sum
// above full scale; the limiter turns the whole mix down at once when that happens and lets it back
// up over a moment, instead of clipping the peaks into crackle.
#include <cstddef>

namespace eng {

class Limiter {
 public:
  // Output never exceeds `ceiling`; the gain returns to 1 with this time constant (seconds).
  explicit Limiter(float ceiling = 0.9f, float releaseSeconds = 0.15f, int rate = 44100);
  // Interleaved samples in place.
  void process(float* samples, size_t frames, int channels);
  // 1 when nothing is being held down.
  float gain() const { return gain_; }
  void reset() { gain_ = 1; }

 private:
  float ceiling_;
  float release_;  // per frame, towards 1
  float gain_ = 1;
};

}  // namespace eng
