#pragma once
// Plays clips from a scene object: its own clip (play, stop, loop) and any number of overlapping
// one-shots. Sounds are 2D: where the object stands does not change them.
//
// Volume and mute changes apply to what is playing; pitch and loop apply from the next play. A
// muted source still plays (and reports playing), silently. Disabling the source, deactivating or
// destroying its object stops everything it plays.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  ClipPtr clip;
  float volume = 1;  // 0..1
  // By resampling: 2 is an octave higher and half as long; not positive plays nothing.
  float pitch = 1;
  bool loop = false;
  // Plays the clip whenever the source becomes enabled and active (pooled objects sound on reuse).
  bool playOnAwake = false;
  bool mute = false;

  // Plays the clip from its start, cutting off the clip if it was already playing (not one-shots).
  void play();
  // Stops the clip and every one-shot of this source.
  void stop();
  // The clip or any one-shot of this source is sounding.
  bool isPlaying() const;
  // Plays a clip once over whatever else plays, at volume x volumeScale and the source's pitch.
  void playOneShot(const ClipPtr& oneShot, float volumeScale = 1);

  // What the mixer is given for this source: 0 when muted.
  float effectiveVolume() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  AudioSystem& system() const;
  bool canPlay(const char* what) const;
  VoiceId main_ = 0;
};

}  // namespace eng
