/*
 * Holds float samples and derives other forms from them: pitched copies through a windowed-sinc
 * resampler, a stereo buffer for the mixer, and 16-bit WAV files. A lazy clip starts empty, and
 * the methods that read samples call ensure first, which runs the recipe through make. Copies from
 * atPitch and the mixer chunk are stored in the clip after their first request, so later calls
 * return the same objects.
 */
#include "engine/audio/audio_clip.h"

#include <mutex>

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// The resampling kernel: a Blackman-windowed sinc with kZeroCrossings zero crossings on each side,
// tabulated against the distance in zero crossings.
constexpr int kZeroCrossings = 16;
constexpr int kTableSteps = 128;  // per zero crossing
// Fraction of the lower Nyquist frequency kept: the rest is the filter's transition band.
constexpr double kPassband = 0.92;

const std::vector<float>& kernelTable() {
  static const std::vector<float> table = [] {
    // 16 * 128 = 2048 is the index of the kernel's edge, and one more entry lets kernelAt
    // interpolate there; both are about 0 because the window falls to 0.42 - 0.5 + 0.08 = 0.
    std::vector<float> t(kZeroCrossings * kTableSteps + 2);
    for (size_t i = 0; i < t.size(); ++i) {
      double x = static_cast<double>(i) / kTableSteps;
      double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
      double u = std::min(1.0, x / kZeroCrossings);  // 0 at the centre, 1 at the edge
      double w = 0.42 + 0.5 * std::cos(M_PI * u) + 0.08 * std::cos(2 * M_PI * u);
      t[i] = static_cast<float>(sinc * w);
    }
    return t;
  }();
  return table;
}

// The kernel at a distance measured in zero crossings.
inline float kernelAt(const std::vector<float>& table, double x) {
  x = std::abs(x) * kTableSteps;
  size_t i = static_cast<size_t>(x);
  if (i + 1 >= table.size()) return 0;
  float f = static_cast<float>(x - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

void put16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xffff));
  put16(f, static_cast<uint16_t>(v >> 16));
}

inline int16_t toS16(float v) {
  float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lround(s));
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
  samples_.resize(samples_.size() / channels_ * channels_);
}

struct AudioClip::Lazy {
  std::function<std::shared_ptr<AudioClip>()> make;
  std::once_flag once;
};

// Counts as mono until made, so a recipe that returns null leaves a valid clip of 0 frames.
AudioClip::AudioClip(std::string name, std::unique_ptr<Lazy> lazy)
    : name_(std::move(name)), channels_(1), lazy_(std::move(lazy)) {}

// Defined here, where Lazy and Mix_Chunk are complete, because the unique_ptr members need that to
// delete them.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::lazy(std::string name, std::function<std::shared_ptr<AudioClip>()> make) {
  auto l = std::make_unique<Lazy>();
  l->make = std::move(make);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(l)));
}

void AudioClip::make() const {
  // Threads that arrive while the recipe runs wait for it. The recipe must not read this same
  // clip's samples, as that would enter call_once again on the same flag.
  std::call_once(lazy_->once, [this] {
    std::shared_ptr<AudioClip> made = lazy_->make ? lazy_->make() : nullptr;
    if (!made) return;  // a recipe that fails leaves a silent clip
    channels_ = made->channels();
    samples_ = made->samples();
  });
}


std::shared_ptr<AudioClip> AudioClip::fromS16(std::string name, int channels, const int16_t* samples, size_t frames) {
  channels = channels == 2 ? 2 : 1;
  std::vector<float> f(frames * channels);
  for (size_t i = 0; i < f.size(); ++i) f[i] = samples[i] / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), channels, std::move(f));
}

float AudioClip::peak() const {
  ensure();
  float p = 0;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

std::shared_ptr<AudioClip> AudioClip::resampled(float pitch) const {
  ensure();
  if (!std::isfinite(pitch)) pitch = 1;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  const size_t n = frames();
  // Pitch 2 turns 44100 frames into 22050; a clip that is not empty keeps at least one.
  const size_t m = n == 0 ? 0 : std::max<size_t>(1, static_cast<size_t>(std::llround(n / static_cast<double>(pitch))));
  std::vector<float> out(m * channels_);

  // Playing faster moves the source's highest frequencies above the output's Nyquist limit: the
  // cut-off scales down with the pitch so they are removed instead of folding back as noise.
  const double scale = std::max(1.0, static_cast<double>(pitch));
  const double cutoff = kPassband / scale;   // in zero crossings per source sample
  // About 17.4 source samples each side at pitch 1 and 34.8 at pitch 2: a lower cut-off needs a
  // wider kernel.
  const double halfWidth = kZeroCrossings / cutoff;  // in source samples
  const auto& table = kernelTable();
  std::vector<float> weights;
  for (size_t j = 0; j < m; ++j) {
    const double x = j * static_cast<double>(pitch);
    const long first = static_cast<long>(std::ceil(x - halfWidth));
    const long last = static_cast<long>(std::floor(x + halfWidth));
    weights.clear();
    double sum = 0;
    for (long i = first; i <= last; ++i) {
      float w = kernelAt(table, (x - i) * cutoff);
      weights.push_back(w);
      // The sum includes positions before the start and after the end, which the loop below skips,
      // so they count as silence and the edges are not boosted.
      sum += w;
    }
    const float norm = sum > 0 ? static_cast<float>(1.0 / sum) : 0.0f;
    for (int c = 0; c < channels_; ++c) {
      float acc = 0;
      for (long i = std::max(first, 0L); i <= last && i < static_cast<long>(n); ++i)
        acc += weights[i - first] * samples_[i * channels_ + c];
      out[j * channels_ + c] = acc * norm;
    }
  }
  auto clip = std::make_shared<AudioClip>(name_, channels_, std::move(out));
  // Relative to the original source: resampling a pitch 2 copy by 1.5 records 3.
  clip->pitch_ = pitch_ * pitch;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::atPitch(float pitch) const {
  ensure();
  if (!std::isfinite(pitch)) pitch = 1;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  const int key = static_cast<int>(std::lround(pitch * 100));
  if (key == 100) {
    // weak_from_this is empty when no shared_ptr owns the clip; a copy at pitch 1 is then made and
    // cached.
    if (auto self = weak_from_this().lock()) return self;
  }
  auto it = pitched_.find(key);
  if (it != pitched_.end()) return it->second;
  // Uses the rounded pitch, so 1.498 and 1.504 share the copy made at 1.5.
  auto clip = resampled(key / 100.0f);
  pitched_[key] = clip;
  return clip;
}

bool AudioClip::writeWav(const std::string& path) const {
  ensure();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8 bytes of tag and length, so the 44 header bytes count as
  // 36.
  put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, static_cast<uint16_t>(channels_));
  put32(f, kAudioRate);
  put32(f, kAudioRate * channels_ * 2);
  put16(f, static_cast<uint16_t>(channels_ * 2));
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, dataBytes);
  for (float s : samples_) put16(f, static_cast<uint16_t>(toS16(s)));
  bool ok = std::ferror(f) == 0;
  // Buffered data can fail to reach the disk at close; fclose comes first in the test so the file
  // is closed even after a write error.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

Mix_Chunk* AudioClip::deviceChunk() const {
  ensure();
  if (chunk_) return chunk_.get();
  const size_t n = frames();
  // abuf will point into this vector, so it must not be resized once chunk_ exists; the early
  // return above sees to that.
  devicePcm_.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    devicePcm_[2 * i] = sample(0, i);
    devicePcm_[2 * i + 1] = channels_ == 2 ? sample(1, i) : sample(0, i);
  }
  chunk_ = std::make_unique<Mix_Chunk>();
  chunk_->allocated = 0;  // the samples belong to this clip, not to the mixer
  chunk_->abuf = reinterpret_cast<Uint8*>(devicePcm_.data());
  chunk_->alen = static_cast<Uint32>(devicePcm_.size() * sizeof(float));
  chunk_->volume = MIX_MAX_VOLUME;
  return chunk_.get();
}

}  // namespace eng
