// What actually leaves the mixer, recorded through SDL's "disk" audio driver: loud sounds piled up
// are turned down together (never clipped), and a lone sound comes out as it was made.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"

namespace {

using eng::AudioDevice;
using eng::AudioSystem;
using eng::ClipPtr;

// Plays `copies` of the clip at once on a disk device; returns the left channel of what was written.
std::vector<float> record(const ClipPtr& clip, int copies, const std::string& file) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::remove(file.c_str());
  eng::Engine engine;
  std::vector<float> left;
  if (!AudioDevice::open()) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return left;
  }
  for (int i = 0; i < copies; ++i) AudioSystem::of(engine).playOneShot(clip);
  // The disk driver writes in real time: wait until the clip has been written (at most 5 s).
  const long want = static_cast<long>((clip->length() + 0.3) * eng::kAudioRate * 2 * sizeof(float));
  for (int waited = 0; waited < 5000; waited += 20) {
    SDL_Delay(20);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    long size = 0;
    if (f) {
      std::fseek(f, 0, SEEK_END);
      size = std::ftell(f);
      std::fclose(f);
    }
    if (size >= want) break;
  }
  AudioDevice::close();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return left;
  float frame[2];
  while (std::fread(frame, sizeof(float), 2, f) == 2) left.push_back(frame[0]);
  std::fclose(f);
  std::remove(file.c_str());
  return left;
}

// The recording from the clip's first sample on.
std::vector<float> fromOnset(const std::vector<float>& rec, const ClipPtr& clip) {
  size_t first = 0;
  while (first < rec.size() && rec[first] == 0) ++first;
  size_t clipFirst = 0;
  while (clipFirst < clip->frames() && clip->sample(0, clipFirst) == 0) ++clipFirst;
  first = first >= clipFirst ? first - clipFirst : 0;
  return std::vector<float>(rec.begin() + static_cast<long>(std::min(first, rec.size())), rec.end());
}

TEST(Output, FourLargeShotsAtOnceAreTurnedDownNotClipped) {
  ClipPtr shot = eng::AudioClips::get("shot_large");
  std::vector<float> rec = record(shot, 4, testing::TempDir() + "nf_audio_out.raw");
  if (rec.empty()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  std::vector<float> out = fromOnset(rec, shot);
  ASSERT_GT(out.size(), static_cast<size_t>(eng::kAudioRate / 10));
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.9f, 0.01f);  // 4 x 0.55 summed, brought down to the limiter's ceiling
  // After the loudest moment the gain only creeps back up, so for the next 10 ms loud and quiet
  // samples keep their proportions, which a clipped mix would not (4 x 0.25 is already full scale).
  size_t loudest = 0;
  for (size_t i = 0; i < shot->frames(); ++i)
    if (std::abs(shot->sample(0, i)) > std::abs(shot->sample(0, loudest))) loudest = i;
  float lo = 1e9f, hi = 0;
  for (size_t i = loudest; i < loudest + eng::kAudioRate / 100; ++i) {
    const float in = shot->sample(0, i);
    if (std::abs(in) > 0.25f) {
      lo = std::min(lo, out[i] / in);
      hi = std::max(hi, out[i] / in);
    }
  }
  EXPECT_GT(lo, 0);
  EXPECT_LT(hi / lo, 1.1f);
}

TEST(Output, ALoneSoundComesOutAsItWasMade) {
  ClipPtr click = eng::AudioClips::get("ui_click");
  std::vector<float> rec = record(click, 1, testing::TempDir() + "nf_audio_out1.raw");
  if (rec.empty()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  std::vector<float> out = fromOnset(rec, click);
  ASSERT_GE(out.size(), click->frames());
  for (size_t i = 0; i < click->frames(); i += 7) ASSERT_NEAR(out[i], click->sample(0, i), 1e-4f) << i;
}

}  // namespace
