#pragma once
// Every sound playing in one engine. A sound ("voice") holds one of the device's kChannels mixer
// channels; when all are busy the oldest one-shot gives way, so rapid fire never fails to sound.
//
// Playback is timed on the engine's unscaled clock: a sound plays for its (pitched) clip's length of
// game time whether or not a device is open, so headless runs and tests see what a player would
// hear. A time-scale pause does not pause sounds, just as the mixer does not.
#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace eng {

class AudioSource;

// A playing sound; 0 is none. Ids are never reused.
using VoiceId = uint64_t;

class AudioSystem : public Subsystem {
 public:
  static AudioSystem& of(Engine& engine);
  // The current engine's.
  static AudioSystem& current();

  AudioSystem() = default;
  ~AudioSystem() override;

  struct Play {
    float volume = 1;  // 0..1, before the master volume
    float pitch = 1;   // not positive: nothing plays
    bool loop = false;
    bool oneShot = true;  // one-shots give way first when the channels run out
    AudioSource* owner = nullptr;
  };
  // Starts a sound; 0 when there is nothing to play (no clip, an empty clip, no pitch).
  VoiceId play(const ClipPtr& clip, const Play& how);
  // A sound of no source (interface clicks, one-off effects).
  VoiceId playOneShot(const ClipPtr& clip, float volume = 1, float pitch = 1);

  bool isPlaying(VoiceId id) const;
  void stop(VoiceId id);
  void setVolume(VoiceId id, float volume);
  // The clip as it sounds (after pitch), nullptr when not playing.
  ClipPtr clipOf(VoiceId id) const;
  // The mixer channel of a playing sound, -1 when not playing.
  int channelOf(VoiceId id) const;

  bool anyPlaying(const AudioSource* owner) const;
  void stopAll(const AudioSource* owner);
  void stopEverything();
  int playingCount() const;

  // Seconds on the clock sounds are timed by.
  double now() const;

  // Frees finished sounds and passes sources' volume and mute changes to the mixer.
  void endOfFrame() override;

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    ClipPtr clip;    // kept until the mixer has let go of it
    double start = 0, end = 0;
    float scale = 1;   // the one-shot's volume scale (or the whole volume without an owner)
    float applied = -1;  // the volume last given to the mixer
    bool loop = false, oneShot = true, onDevice = false;
    int generation = 0;
    Ref<AudioSource> owner;
    const AudioSource* ownerRaw = nullptr;
  };
  bool playing(const Voice& v) const;
  bool mixing(const Voice& v) const;
  int pickChannel();
  void release(Voice& v);
  const Voice* find(VoiceId id) const;
  Voice* find(VoiceId id);
  float targetVolume(const Voice& v) const;

  std::array<Voice, AudioDevice::kChannels> voices_;
  Engine* engine_ = nullptr;
  VoiceId nextId_ = 1;
};

}  // namespace eng
