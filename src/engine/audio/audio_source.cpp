/*
 * Turns a component's settings into voices of the engine's sound system, which does the timing and
 * mixing. Only the voice of the component's own clip is remembered by id; one-shots are started
 * with the component as owner and reached again through it. Enabling may start the clip, and
 * disabling or destroying ends everything owned.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

AudioSystem& AudioSource::system() const { return AudioSystem::of(object()->engine()); }

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  log::warn(std::string("Audio: ") + what + " on the disabled audio source of " + object()->name);
  return false;
}

float AudioSource::effectiveVolume() const {
  // NaN is caught before the clamp, which would pass it through.
  if (mute || !std::isfinite(volume)) return 0;
  return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  AudioSystem& s = system();
  // Stopping by id spares the one-shots, and happens even when no clip follows.
  s.stop(main_);
  main_ = 0;
  if (!clip) return;
  AudioSystem::Play how;
  how.pitch = pitch;
  how.loop = loop;
  how.oneShot = false;
  how.owner = this;
  main_ = s.play(clip, how);
}

void AudioSource::stop() {
  // With no object there is no engine to ask.
  if (!object()) return;
  system().stopAll(this);
  main_ = 0;
}

bool AudioSource::isPlaying() const { return object() && system().anyPlaying(this); }

void AudioSource::playOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    log::warn("Audio: playOneShot without a clip on " + object()->name);
    return;
  }
  if (!canPlay("playOneShot")) return;
  AudioSystem::Play how;
  how.volume = volumeScale;
  how.pitch = pitch;
  how.owner = this;
  system().play(oneShot, how);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("clip", clip ? clip->name() : "");
  out.emplace_back("playing", isPlaying() ? "true" : "false");
}

}  // namespace eng
