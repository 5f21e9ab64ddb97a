// The synthesised sounds: every name exists, is deterministic, audible, unclipped, of a sensible
// length, and fits the loudness order (shots loudest). Set NF_AUDIO_WAV_DIR to also write every clip
// as a WAV file there to listen to or inspect (sox --i, sox FILE -n stat).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/audio/limiter.h"
#include "engine/core/log.h"

namespace {

using eng::AudioClip;
using eng::AudioClips;
using eng::ClipPtr;

// Loudest RMS over any 50 ms window, all channels together: how loud a sound feels.
float loudestWindowRms(const AudioClip& c) {
  const size_t w = eng::kAudioRate / 20, n = c.frames();
  double sum = 0, best = 0;
  std::vector<double> energy(n);
  for (size_t i = 0; i < n; ++i) {
    double e = 0;
    for (int ch = 0; ch < c.channels(); ++ch) e += c.sample(ch, i) * c.sample(ch, i);
    energy[i] = e / c.channels();
  }
  for (size_t i = 0; i < n; ++i) {
    sum += energy[i];
    if (i >= w) sum -= energy[i - w];
    best = std::max(best, sum / std::min(w, i + 1));
  }
  return static_cast<float>(std::sqrt(best));
}

float meanOf(const AudioClip& c) {
  double s = 0;
  for (float v : c.samples()) s += v;
  return static_cast<float>(s / std::max<size_t>(1, c.samples().size()));
}

bool isShot(const std::string& name) { return name.rfind("shot_", 0) == 0; }

TEST(Clips, EveryNamedSoundTheGameAsksForExists) {
  const char* needed[] = {"shot_small", "shot_medium", "shot_large", "shot_shotgun", "shot_suppressed",
                          "casing_1", "casing_2", "casing_3", "ricochet_1", "ricochet_2", "ricochet_3",
                          "flesh_hit_1", "flesh_hit_2", "flesh_hit_3", "footstep_1", "footstep_2",
                          "footstep_3", "footstep_4", "mag_out", "mag_in", "bolt_back", "bolt_forward",
                          "shell_insert", "pump", "explosion", "ui_click", "ui_back", "empty_click",
                          "knife_swing", "kick", "pickup", "zombie_groan_1", "zombie_groan_2",
                          "zombie_groan_3", "zombie_hit", "player_hurt"};
  for (const char* n : needed) {
    ClipPtr c = AudioClips::get(n);
    ASSERT_TRUE(c) << n;
    EXPECT_EQ(c->name(), n);
  }
  eng::log::Capture cap;
  EXPECT_EQ(AudioClips::get("no_such_sound"), nullptr);
  EXPECT_TRUE(cap.contains("Audio: no clip named no_such_sound"));
}

TEST(Clips, AreTheSameOnEveryStart) {
  for (const std::string& name : {std::string("shot_medium"), std::string("explosion"), std::string("zombie_groan_2")}) {
    auto fresh = AudioClips::synthesise(name);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->samples(), AudioClips::get(name)->samples()) << name;
  }
}

TEST(Clips, AreAudibleUnclippedAndEndInSilence) {
  for (const std::string& name : AudioClips::names()) {
    SCOPED_TRACE(name);
    ClipPtr c = AudioClips::get(name);
    EXPECT_GT(c->length(), 0.04f);
    EXPECT_LT(c->length(), 3.0f);
    EXPECT_LT(c->peak(), 0.6f);                 // headroom for several sounds at once
    EXPECT_GT(c->peak(), 0.1f);                 // not silent
    EXPECT_GT(loudestWindowRms(*c), 0.01f);
    EXPECT_LT(std::abs(meanOf(*c)), 0.01f);     // no offset (it would click when cut)
    // The last samples are (nearly) silent, so a sound never stops with a click.
    const size_t n = c->frames();
    for (int ch = 0; ch < c->channels(); ++ch) EXPECT_LT(std::abs(c->sample(ch, n - 1)), 0.01f);
  }
}

TEST(Clips, NothingIsLouderThanTheShots) {
  float quietestShotPeak = 1, loudestShotRms = 0;
  for (const std::string& name : AudioClips::names())
    if (isShot(name) && name != "shot_suppressed") {
      quietestShotPeak = std::min(quietestShotPeak, AudioClips::get(name)->peak());
      loudestShotRms = std::max(loudestShotRms, loudestWindowRms(*AudioClips::get(name)));
    }
  for (const std::string& name : AudioClips::names()) {
    if (isShot(name)) continue;
    ClipPtr c = AudioClips::get(name);
    EXPECT_LE(c->peak(), quietestShotPeak) << name;
    EXPECT_LE(loudestWindowRms(*c), loudestShotRms) << name;
  }
}

TEST(Clips, ShotsRingLongerWithTheCalibre) {
  // Time for the sound to fall 40 dB below its peak.
  auto decay = [](const AudioClip& c) {
    const float floor = c.peak() * 0.01f;
    size_t last = 0;
    for (size_t i = 0; i < c.frames(); ++i)
      for (int ch = 0; ch < c.channels(); ++ch)
        if (std::abs(c.sample(ch, i)) > floor) last = i;
    return static_cast<float>(last) / eng::kAudioRate;
  };
  const float small = decay(*AudioClips::get("shot_small")), medium = decay(*AudioClips::get("shot_medium")),
              large = decay(*AudioClips::get("shot_large")), shotgun = decay(*AudioClips::get("shot_shotgun"));
  EXPECT_LT(small, medium);
  EXPECT_LT(medium, large);
  EXPECT_GE(shotgun, large * 0.9f);
  EXPECT_EQ(AudioClips::get("shot_shotgun")->channels(), 2);  // wider
}

// A second of automatic fire at 10 rounds a second: every round hits a zombie (flesh) or something
// else (ricochet), and its casing clinks 0.15 s later. What the mixer sums, in mono.
std::vector<float> burstOfFire(float explosionAt) {
  const size_t n = eng::kAudioRate * 3;
  std::vector<float> mix(n, 0.0f);
  auto add = [&](const char* name, float at, float volume) {
    ClipPtr c = AudioClips::get(name);
    const size_t off = static_cast<size_t>(at * eng::kAudioRate);
    for (size_t i = 0; i < c->frames() && off + i < n; ++i) mix[off + i] += volume * c->sample(0, i);
  };
  if (explosionAt >= 0) add("explosion", explosionAt, 1);
  for (int k = 0; k < 10; ++k) {
    const float t = k * 0.1f;
    add("shot_medium", t, 1);
    add(k % 2 ? "flesh_hit_1" : "ricochet_2", t, k % 2 ? 1.0f : 0.8f);
    add("casing_1", t + 0.15f, 0.5f);
  }
  return mix;
}

float peakOf(const std::vector<float>& v) {
  float p = 0;
  for (float s : v) p = std::max(p, std::abs(s));
  return p;
}

TEST(Clips, SustainedFireWithItsEffectsMixesBelowFullScale) { EXPECT_LT(peakOf(burstOfFire(-1)), 1.0f); }

TEST(Clips, TheLimiterHoldsAGrenadeInTheMiddleOfFireBelowFullScale) {
  for (float at : {0.3f, 0.35f}) {
    std::vector<float> mix = burstOfFire(at);
    ASSERT_GT(peakOf(mix), 1.0f);  // the pile-up the limiter is for
    eng::Limiter limiter;
    limiter.process(mix.data(), mix.size(), 1);
    EXPECT_LE(peakOf(mix), 0.9f + 1e-6f);
  }
}

TEST(Limiter, LeavesQuietSoundAloneAndRecoversAfterALoudOne) {
  eng::Limiter limiter(0.9f, 0.15f);
  std::vector<float> quiet(4410, 0.5f);
  limiter.process(quiet.data(), quiet.size(), 1);
  EXPECT_FLOAT_EQ(quiet.back(), 0.5f);
  std::vector<float> loud = {1.8f, -1.8f};  // one stereo frame, twice full scale
  limiter.process(loud.data(), 1, 2);
  EXPECT_FLOAT_EQ(loud[0], 0.9f);
  EXPECT_FLOAT_EQ(loud[1], -0.9f);
  std::vector<float> after(eng::kAudioRate, 0.5f);  // a second later the gain is back
  limiter.process(after.data(), after.size(), 1);
  EXPECT_LT(after[10], 0.3f);
  EXPECT_NEAR(after.back(), 0.5f, 1e-3f);
}

// A lazy clip is made once, on the first call that needs its samples, whichever thread asks first;
// its name costs nothing.
TEST(Clips, ALazyClipIsMadeOnceWhenFirstNeeded) {
  std::atomic<int> made{0};
  auto clip = eng::AudioClip::lazy("tone", [&made] {
    ++made;
    return std::make_shared<eng::AudioClip>("tone", 2, std::vector<float>(200, 0.25f));
  });
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(made, 0);
  std::vector<std::thread> ears;
  std::atomic<size_t> frames{0};
  for (int i = 0; i < 4; ++i) ears.emplace_back([&] { frames += clip->frames(); });
  for (auto& t : ears) t.join();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(frames, 400u);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_FLOAT_EQ(clip->peak(), 0.25f);
  EXPECT_EQ(clip->atPitch(2.0f)->frames(), 50u);
  // A recipe that makes nothing leaves a silent clip, not a crash.
  auto none = eng::AudioClip::lazy("none", [] { return std::shared_ptr<eng::AudioClip>(); });
  EXPECT_EQ(none->frames(), 0u);
  // The bank's clips are the recipes' own sounds.
  EXPECT_EQ(AudioClips::get("ui_click")->samples(), AudioClips::synthesise("ui_click")->samples());
}

TEST(Clips, MakingThemAllIsQuick) {
  AudioClips::synthesiseAll();
  EXPECT_GT(AudioClips::synthesisMilliseconds(), 0.0);
  // Report, for the record; speed itself is not asserted here.
  std::printf("synthesised %zu clips in %.1f ms\n", AudioClips::names().size(), AudioClips::synthesisMilliseconds());
}

TEST(Clips, WriteWavFilesThatReadBack) {
  const char* dir = std::getenv("NF_AUDIO_WAV_DIR");
  const std::string where = dir && *dir ? dir : testing::TempDir();
  std::vector<std::string> names = AudioClips::names();
  if (!(dir && *dir)) names = {"shot_shotgun", "ui_click"};  // one stereo, one mono
  for (const std::string& name : names) {
    ClipPtr c = AudioClips::get(name);
    const std::string path = where + "/" + name + ".wav";
    ASSERT_TRUE(c->writeWav(path)) << path;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_TRUE(SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) << SDL_GetError();
    EXPECT_EQ(spec.freq, eng::kAudioRate);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, c->channels());
    EXPECT_EQ(len, c->frames() * c->channels() * 2);
    const int16_t* s = reinterpret_cast<const int16_t*>(buf);
    for (size_t i = 0; i < len / 2; i += 97) EXPECT_NEAR(s[i] / 32767.0f, c->samples()[i], 1.0f / 16000);
    SDL_FreeWAV(buf);
  }
  EXPECT_FALSE(AudioClips::get("ui_click")->writeWav("/nonexistent-dir/x.wav"));
}

}  // namespace
