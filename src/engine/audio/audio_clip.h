#pragma once
// A sound in memory: mono or stereo float samples at 44100 Hz. Clips are immutable once made and
// shared by pointer; a pitched copy and the device's form are made on first use and kept.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

inline constexpr int kAudioRate = 44100;

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // Interleaved samples (L R L R ... when stereo) in -1..1.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static std::shared_ptr<AudioClip> fromS16(std::string name, int channels, const int16_t* samples, size_t frames);
  // A clip made when first heard (or measured): `make` runs once, on the first call that needs its
  // samples, from any thread. Start-up then costs nothing for sounds a run never plays.
  static std::shared_ptr<AudioClip> lazy(std::string name, std::function<std::shared_ptr<AudioClip>()> make);

  const std::string& name() const { return name_; }
  int channels() const {
    ensure();
    return channels_;
  }
  size_t frames() const {
    ensure();
    return channels_ ? samples_.size() / channels_ : 0;
  }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / kAudioRate; }
  // The pitch this clip was resampled by from its source (1 for an original).
  float pitch() const { return pitch_; }
  const std::vector<float>& samples() const {
    ensure();
    return samples_;
  }
  float sample(int channel, size_t frame) const {
    ensure();
    return samples_[frame * channels_ + channel];
  }
  // Largest absolute sample.
  float peak() const;

  // The clip played at this pitch: pitch 2 is an octave higher and half as long. Resampled with a
  // band-limited (windowed-sinc) filter so high pitches do not alias. Pitches are rounded to 0.01 and
  // each copy is made once; 1 gives this clip. Pitch is limited to kMinPitch..kMaxPitch.
  std::shared_ptr<const AudioClip> atPitch(float pitch) const;
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 10.0f;
  // The resampling itself, uncached and unrounded.
  std::shared_ptr<AudioClip> resampled(float pitch) const;

  // 16-bit PCM WAV; false when the file cannot be written.
  bool writeWav(const std::string& path) const;

  // The clip as the sound device plays it (stereo float, 44100 Hz), made on first use. The chunk
  // points into this clip: it lives as long as the clip.
  Mix_Chunk* deviceChunk() const;

 private:
  struct Lazy;
  AudioClip(std::string name, std::unique_ptr<Lazy> lazy);
  void ensure() const {
    if (lazy_) make();
  }
  void make() const;

  std::string name_;
  mutable int channels_;
  mutable std::vector<float> samples_;
  std::unique_ptr<Lazy> lazy_;  // the recipe of a clip made on first use
  float pitch_ = 1;
  mutable std::map<int, std::shared_ptr<const AudioClip>> pitched_;  // by pitch x 100
  mutable std::vector<float> devicePcm_;
  mutable std::unique_ptr<Mix_Chunk> chunk_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
