/*
 * Expands one seed into four state words and draws integers and reals from them. Each draw
 * advances the state, so replaying a run needs the same seed and the same draws in the same order.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
  // x is a reference, so each call moves the seed on and setSeed gets four different words, not
  // all zero even for seed 0.
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: fast, and the same sequence on every platform for a seed.
uint64_t Random::next() {
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // The subtraction is done in 64 bits because max - min can overflow an int. For range(-2, 3) the
  // span is 5 and results run from -2 to 2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float Random::range(float min, float max) {
  // 24 bits over [0, 2^24 - 1] so both ends can be drawn.
  double u = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int randomRange(int min, int max) { return Engine::current().random().range(min, max); }
float randomRange(float min, float max) { return Engine::current().random().range(min, max); }

}  // namespace eng
