/*
 * Keeps a fixed table of voices whose index is also the mixer channel, so a voice's number comes
 * from its address in the table. play picks a slot, clears it, fills it in and hands the clip to
 * the device; the engine's unscaled clock, not the mixer, then decides when it has ended.
 * endOfFrame frees ended slots and sends changed volumes on. Stored device generations keep calls
 * meant for an earlier device from reaching a channel of the current one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"

namespace eng {

AudioSystem& AudioSystem::of(Engine& engine) {
  AudioSystem& s = engine.subsystem<AudioSystem>();
  // The system is built without an engine, so the clock reads 0 until this pointer is set here.
  s.engine_ = &engine;
  return s;
}

AudioSystem& AudioSystem::current() { return of(Engine::current()); }

AudioSystem::~AudioSystem() { stopEverything(); }

double AudioSystem::now() const { return engine_ ? engine_->time().unscaledTime : 0.0; }

// The billionth of a second absorbs rounding in the clock: with end at 0.5, a clock at
// 0.4999999999 already counts as ended. Loops ignore end.
bool AudioSystem::playing(const Voice& v) const { return v.id != 0 && (v.loop || now() + 1e-9 < v.end); }

// The mixer still holds the clip (a sound that ended in game time may still be sounding).
bool AudioSystem::mixing(const Voice& v) const {
  // The channel is the offset into voices_, so v must be an element of the table, not a copy.
  return v.onDevice && v.generation == AudioDevice::generation() &&
         AudioDevice::channelPlaying(static_cast<int>(&v - voices_.data()));
}

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
  if (id == 0) return nullptr;
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

AudioSystem::Voice* AudioSystem::find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const AudioSystem*>(this)->find(id));
}

void AudioSystem::release(Voice& v) {
  // After a reopening the same channel number may carry another sound, which must not be halted.
  if (v.onDevice && v.generation == AudioDevice::generation())
    AudioDevice::haltChannel(static_cast<int>(&v - voices_.data()));
  v = Voice{};
}

int AudioSystem::pickChannel() {
  // A channel nobody uses, then one whose sound has ended in game time.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == 0 && !mixing(voices_[i])) return static_cast<int>(i);
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!playing(voices_[i])) return static_cast<int>(i);
  // All busy: the oldest one-shot gives way, then the oldest sound that ends by itself, then the
  // oldest of all.
  auto oldest = [&](auto pred) {
    int best = -1;
    // Ids only rise, so the lowest id is the oldest voice.
    for (size_t i = 0; i < voices_.size(); ++i)
      if (pred(voices_[i]) && (best < 0 || voices_[i].id < voices_[best].id)) best = static_cast<int>(i);
    return best;
  };
  int c = oldest([](const Voice& v) { return v.oneShot; });
  if (c < 0) c = oldest([](const Voice& v) { return !v.loop; });
  if (c < 0) c = oldest([](const Voice&) { return true; });
  return c;
}

float AudioSystem::targetVolume(const Voice& v) const {
  // ownerRaw tells a sound that never had an owner, heard at its own scale, from one whose owner
  // is gone, which falls to 0.
  if (!v.ownerRaw) return v.scale;
  const AudioSource* o = v.owner.get();
  return o ? o->effectiveVolume() * v.scale : 0.0f;
}

VoiceId AudioSystem::play(const ClipPtr& clip, const Play& how) {
  if (!clip || clip->frames() == 0) return 0;
  if (!std::isfinite(how.pitch) || how.pitch <= 0) return 0;
  ClipPtr sound = clip->atPitch(how.pitch);
  const int ch = pickChannel();
  Voice& v = voices_[ch];
  // Halts what the slot held before its fields are overwritten; a displaced voice's id finds
  // nothing from here on.
  release(v);
  v.id = nextId_++;
  v.clip = sound;
  v.start = now();
  v.end = v.start + sound->length();
  v.loop = how.loop;
  v.oneShot = how.oneShot;
  v.owner.reset(how.owner);
  v.ownerRaw = how.owner;
  v.scale = std::isfinite(how.volume) ? std::clamp(how.volume, 0.0f, 1.0f) : 0.0f;
  v.generation = AudioDevice::generation();
  // Worked out after owner and scale are set, because it reads both.
  v.applied = targetVolume(v);
  v.onDevice = AudioDevice::isOpen() && AudioDevice::playOnChannel(ch, *sound, v.loop, v.applied);
  return v.id;
}

VoiceId AudioSystem::playOneShot(const ClipPtr& clip, float volume, float pitch) {
  Play how;
  how.volume = volume;
  how.pitch = pitch;
  return play(clip, how);
}

bool AudioSystem::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && playing(*v);
}

void AudioSystem::stop(VoiceId id) {
  if (Voice* v = find(id)) release(*v);
}

void AudioSystem::setVolume(VoiceId id, float volume) {
  Voice* v = find(id);
  if (!v || !playing(*v)) return;
  v->scale = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  v->applied = targetVolume(*v);
  if (v->onDevice && v->generation == AudioDevice::generation())
    AudioDevice::setChannelVolume(static_cast<int>(v - voices_.data()), v->applied);
}

ClipPtr AudioSystem::clipOf(VoiceId id) const {
  const Voice* v = find(id);
  return v && playing(*v) ? v->clip : nullptr;
}

int AudioSystem::channelOf(VoiceId id) const {
  const Voice* v = find(id);
  return v && playing(*v) ? static_cast<int>(v - voices_.data()) : -1;
}

bool AudioSystem::anyPlaying(const AudioSource* owner) const {
  if (!owner) return false;
  for (const Voice& v : voices_)
    if (v.ownerRaw == owner && playing(v)) return true;
  return false;
}

void AudioSystem::stopAll(const AudioSource* owner) {
  if (!owner) return;
  for (Voice& v : voices_)
    if (v.id != 0 && v.ownerRaw == owner) release(v);
}

void AudioSystem::stopEverything() {
  for (Voice& v : voices_) release(v);
}

int AudioSystem::playingCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += playing(v) ? 1 : 0;
  return n;
}

void AudioSystem::endOfFrame() {
  for (Voice& v : voices_) {
    if (v.id != 0 && !playing(v)) {
      // Ended in game time: the channel is free; the clip stays held while the mixer finishes it.
      v.id = 0;
      v.owner.reset();
      v.ownerRaw = nullptr;
    }
    if (v.id == 0) {
      // Freed slots are revisited each frame until the mixer is done, and only then is the clip
      // let go.
      if (v.clip && !mixing(v)) v = Voice{};
      continue;
    }
    float target = targetVolume(v);
    // The mixer is called only on a change, so a steady volume costs no device call.
    if (target != v.applied) {
      v.applied = target;
      if (v.onDevice && v.generation == AudioDevice::generation())
        AudioDevice::setChannelVolume(static_cast<int>(&v - voices_.data()), target);
    }
  }
}

}  // namespace eng
