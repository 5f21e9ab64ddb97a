#pragma once
// Building blocks for making sounds from numbers: seeded noise, filters, envelopes, oscillators and
// a buffer to mix them in. Everything is deterministic: the same seed gives the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng::synth {

inline constexpr float kRate = static_cast<float>(kAudioRate);
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2 * kPi;

// White noise from a seed (splitmix64), identical on every platform.
class Noise {
 public:
  explicit Noise(uint64_t seed) : s_(seed) {}
  uint64_t bits() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(bits() >> 40) / 16777216.0f; }
  // Uniform in [-1, 1).
  float white() { return unit() * 2 - 1; }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  uint64_t s_;
};

// A second-order filter (the usual "cookbook" forms); coefficients can change as it runs.
class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass };
  Biquad() = default;
  Biquad(Kind kind, float hz, float q) { set(kind, hz, q); }
  static Biquad lowpass(float hz, float q = 0.7071f) { return {Kind::Lowpass, hz, q}; }
  static Biquad highpass(float hz, float q = 0.7071f) { return {Kind::Highpass, hz, q}; }
  // Unity gain at the centre.
  static Biquad bandpass(float hz, float q) { return {Kind::Bandpass, hz, q}; }

  void set(Kind kind, float hz, float q) {
    hz = std::clamp(hz, 10.0f, kRate * 0.49f);
    const float w = kTwoPi * hz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05f));
    float b0, b1, b2;
    switch (kind) {
      case Kind::Lowpass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
      case Kind::Highpass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
      default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    const float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
    kind_ = kind;
    q_ = q;
  }
  void setFrequency(float hz) { set(kind_, hz, q_); }
  float operator()(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  Kind kind_ = Kind::Lowpass;
  float q_ = 0.7071f;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A one-pole smoother.
class OnePole {
 public:
  explicit OnePole(float hz = 1000) { setFrequency(hz); }
  void setFrequency(float hz) { a_ = 1 - std::exp(-kTwoPi * std::clamp(hz, 1.0f, kRate * 0.49f) / kRate); }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1, y_ = 0;
};

// Linear rise over `attack` seconds, then exponential fall with time constant `tau`.
inline float attackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Glides from `from` to `to` with time constant `tau` (a falling pitch, a closing filter).
inline float glide(float t, float from, float to, float tau) { return to + (from - to) * std::exp(-t / tau); }

// A sine whose frequency may change every sample.
class Sine {
 public:
  explicit Sine(float phase = 0) : phase_(phase) {}
  float operator()(float hz) {
    const float v = std::sin(phase_);
    phase_ += kTwoPi * hz / kRate;
    if (phase_ > kTwoPi) phase_ -= kTwoPi;
    return v;
  }

 private:
  float phase_;
};

// A sawtooth with band-limited steps (polyBLEP): bright like a voice's buzz without aliasing.
class Saw {
 public:
  float operator()(float hz) {
    const float dt = std::clamp(hz / kRate, 0.0f, 0.5f);
    float v = 2 * phase_ - 1;
    if (phase_ < dt) {
      const float t = phase_ / dt;
      v -= t + t - t * t - 1;
    } else if (phase_ > 1 - dt) {
      const float t = (phase_ - 1) / dt;
      v -= t * t + t + t + 1;
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return v;
  }
  // 0..1: where in the cycle the oscillator is.
  float phase() const { return phase_; }

 private:
  float phase_ = 0;
};

// The sound being made: one or two channels of float samples.
class Sound {
 public:
  Sound(float seconds, int channels = 1)
      : channels_(channels == 2 ? 2 : 1), frames_(static_cast<size_t>(std::max(0.0f, seconds) * kRate)),
        data_(frames_ * channels_, 0.0f) {}

  int channels() const { return channels_; }
  size_t frames() const { return frames_; }
  float seconds() const { return frames_ / kRate; }
  static float timeOf(size_t frame) { return frame / kRate; }
  static size_t frameOf(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

  float& at(int channel, size_t frame) { return data_[frame * channels_ + std::min(channel, channels_ - 1)]; }
  float at(int channel, size_t frame) const { return data_[frame * channels_ + std::min(channel, channels_ - 1)]; }
  // Adds to one channel; to both with channel -1.
  void add(int channel, size_t frame, float v) {
    if (frame >= frames_) return;
    if (channel < 0) {
      for (int c = 0; c < channels_; ++c) data_[frame * channels_ + c] += v;
    } else if (channel < channels_) {
      data_[frame * channels_ + channel] += v;
    }
  }
  // Mixes another sound in from a time on; a mono sound goes to both channels.
  void mix(const Sound& other, float atSeconds, float gain = 1) {
    const size_t off = frameOf(atSeconds);
    for (size_t i = 0; i < other.frames_ && off + i < frames_; ++i)
      for (int c = 0; c < channels_; ++c) data_[(off + i) * channels_ + c] += gain * other.at(c, i);
  }
  float peak() const {
    float p = 0;
    for (float s : data_) p = std::max(p, std::abs(s));
    return p;
  }
  // Soft saturation: loud parts are rounded off, quiet parts are untouched in shape.
  void saturate(float drive) {
    const float norm = 1 / std::tanh(drive);
    for (float& s : data_) s = std::tanh(s * drive) * norm;
  }
  void removeDc() {
    for (int c = 0; c < channels_; ++c) {
      float prevX = 0, prevY = 0;
      for (size_t i = 0; i < frames_; ++i) {
        float& s = data_[i * channels_ + c];
        const float y = s - prevX + 0.9995f * prevY;
        prevX = s;
        prevY = y;
        s = y;
      }
    }
  }
  void scale(float g) {
    for (float& s : data_) s *= g;
  }
  void normalise(float targetPeak) {
    const float p = peak();
    if (p > 0) scale(targetPeak / p);
  }
  // Ramps the ends so a sound never starts or stops with a click.
  void fadeEnds(float inSeconds, float outSeconds) {
    const size_t in = std::min(frames_, frameOf(inSeconds)), out = std::min(frames_, frameOf(outSeconds));
    for (size_t i = 0; i < in; ++i)
      for (int c = 0; c < channels_; ++c) data_[i * channels_ + c] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) {
      const float g = std::pow(static_cast<float>(i) / out, 2.0f);
      for (int c = 0; c < channels_; ++c) data_[(frames_ - 1 - i) * channels_ + c] *= g;
    }
  }
  std::shared_ptr<AudioClip> toClip(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), channels_, data_);
  }

 private:
  int channels_;
  size_t frames_;
  std::vector<float> data_;
};

}  // namespace eng::synth
