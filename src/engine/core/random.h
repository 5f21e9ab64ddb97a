#pragma once
// The engine's one random generator, seedable so a run can be replayed.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
  void setSeed(uint64_t seed);
  // An integer in [min, max); min when max <= min.
  int range(int min, int max);
  // A real in [min, max], both ends included.
  float range(float min, float max);
  // A real in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  uint64_t next();

 private:
  uint64_t s_[4];
};

// Draws from the current engine's generator.
int randomRange(int min, int max);
float randomRange(float min, float max);

}  // namespace eng
