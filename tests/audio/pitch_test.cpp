// Pitch by resampling: length, frequency, no aliasing, and the cache of pitched copies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {

using eng::AudioClip;
using eng::kAudioRate;

std::shared_ptr<AudioClip> sine(float hz, float seconds, int channels = 1) {
  const size_t n = static_cast<size_t>(seconds * kAudioRate);
  std::vector<float> s(n * channels);
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) s[i * channels + c] = 0.5f * std::sin(2 * M_PI * hz * i / kAudioRate);
  return std::make_shared<AudioClip>("sine", channels, std::move(s));
}

// Frequency from rising zero crossings, away from the ends.
float frequencyOf(const AudioClip& c) {
  const size_t from = c.frames() / 10, to = c.frames() - c.frames() / 10;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) crossings += c.sample(0, i - 1) < 0 && c.sample(0, i) >= 0;
  return crossings * kAudioRate / static_cast<float>(to - from);
}

float rmsOf(const AudioClip& c) {
  const size_t from = c.frames() / 10, to = c.frames() - c.frames() / 10;
  double e = 0;
  for (size_t i = from; i < to; ++i) e += c.sample(0, i) * c.sample(0, i);
  return static_cast<float>(std::sqrt(e / (to - from)));
}

TEST(Pitch, ThreeShortensAClipToAThirdAndRaisesItThreeTimes) {
  auto clip = sine(440, 0.9f, 2);
  auto fast = clip->atPitch(3);
  EXPECT_EQ(fast->frames(), clip->frames() / 3);
  EXPECT_NEAR(fast->length(), clip->length() / 3, 1.0f / kAudioRate);
  EXPECT_EQ(fast->channels(), 2);
  EXPECT_NEAR(frequencyOf(*fast), 1320, 15);
  EXPECT_NEAR(rmsOf(*fast), rmsOf(*clip), 0.01f);  // the level is kept
  EXPECT_FLOAT_EQ(fast->pitch(), 3);
}

TEST(Pitch, TableOfLengthsAndFrequencies) {
  struct Case {
    float pitch;
    float hz;
  } cases[] = {{0.5f, 440}, {0.75f, 1000}, {1.5f, 1000}, {2, 440}, {10, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    auto src = sine(c.hz, 0.6f);
    auto out = src->resampled(c.pitch);
    EXPECT_EQ(out->frames(), static_cast<size_t>(std::llround(src->frames() / c.pitch)));
    EXPECT_NEAR(frequencyOf(*out), c.hz * c.pitch, c.hz * c.pitch * 0.02f + 10);
    EXPECT_NEAR(rmsOf(*out), 0.5f / std::sqrt(2.0f), 0.01f);
  }
}

TEST(Pitch, ToneThatWouldPassNyquistIsFilteredOutNotFoldedBack) {
  // 15 kHz at pitch 2 would be 30 kHz: unplayable. A plain interpolator folds it back to 14 kHz.
  auto out = sine(15000, 0.3f)->resampled(2);
  EXPECT_LT(rmsOf(*out), 0.005f);
  // While a tone that stays in range at the new pitch keeps its level.
  auto kept = sine(9000, 0.3f)->resampled(2);
  EXPECT_NEAR(rmsOf(*kept), 0.5f / std::sqrt(2.0f), 0.03f);
}

TEST(Pitch, CopiesAreCachedPerHundredthAndOneIsTheClipItself) {
  auto clip = sine(440, 0.2f);
  EXPECT_EQ(clip->atPitch(1).get(), clip.get());
  auto a = clip->atPitch(3);
  EXPECT_EQ(clip->atPitch(3.004f).get(), a.get());
  EXPECT_NE(clip->atPitch(3.01f).get(), a.get());
  // Out of range or nonsense pitches are held to the limits instead of making huge or empty copies.
  EXPECT_EQ(clip->atPitch(1000)->frames(), clip->atPitch(AudioClip::kMaxPitch)->frames());
  EXPECT_EQ(clip->atPitch(0.0001f)->frames(), clip->atPitch(AudioClip::kMinPitch)->frames());
  EXPECT_EQ(clip->atPitch(NAN).get(), clip.get());
}

TEST(Pitch, EmptyClipStaysEmpty) {
  auto empty = std::make_shared<AudioClip>("empty", 1, std::vector<float>{});
  EXPECT_EQ(empty->atPitch(2)->frames(), 0u);
}

}  // namespace
