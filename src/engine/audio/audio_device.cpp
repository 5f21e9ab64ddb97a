#include "engine/audio/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/limiter.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct DeviceState {
  bool open = false;
  bool sdlAudio = false;  // we started SDL's audio subsystem
  float master = 1;
  bool muted = false;
  int generation = 0;
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

// Runs on the mixer's thread after every channel is summed; the limiter is touched nowhere else
// while the device is open.
Limiter& limiter() {
  static Limiter l;
  return l;
}

void postMix(void*, Uint8* stream, int len) {
  limiter().process(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (2 * sizeof(float)), 2);
}

int mixVolume(float v) {
  if (!std::isfinite(v)) v = 0;
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool validChannel(int ch) { return ch >= 0 && ch < AudioDevice::kChannels; }

}  // namespace

bool AudioDevice::open() {
  DeviceState& s = state();
  if (s.open) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::warn(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
      return false;
    }
    s.sdlAudio = true;
  }
  // Float samples: channels sum without clipping and the limiter brings the mix back under full
  // scale. No format changes allowed: SDL converts for the hardware, so every clip is made in one
  // format. 1024 frames (23 ms) keeps shots prompt without underruns on slow phones.
  if (Mix_OpenAudioDevice(kAudioRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    log::warn(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
    if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudio = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  limiter().reset();
  Mix_SetPostMix(postMix, nullptr);
  s.open = true;
  ++s.generation;
  applyMaster();
  const char* driver = SDL_GetCurrentAudioDriver();
  log::info(std::string("Audio: sound device open (") + (driver ? driver : "unknown") + ", 44100 Hz, stereo)");
  return true;
}

void AudioDevice::openSilent() {
  close();
  log::info("Audio: silent");
}

void AudioDevice::close() {
  DeviceState& s = state();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.sdlAudio = false;
  s.open = false;
  ++s.generation;
}

bool AudioDevice::isOpen() { return state().open; }

void AudioDevice::setMasterVolume(float volume) {
  if (!std::isfinite(volume)) volume = 1;
  state().master = std::clamp(volume, 0.0f, 1.0f);
  applyMaster();
}

float AudioDevice::masterVolume() { return state().master; }

void AudioDevice::setMuted(bool muted) {
  state().muted = muted;
  applyMaster();
}

bool AudioDevice::muted() { return state().muted; }

void AudioDevice::applyMaster() {
  const DeviceState& s = state();
  if (s.open) Mix_MasterVolume(s.muted ? 0 : mixVolume(s.master));
}

bool AudioDevice::playOnChannel(int channel, const AudioClip& clip, bool loop, float volume) {
  if (!state().open || !validChannel(channel) || clip.frames() == 0) return false;
  Mix_Volume(channel, mixVolume(volume));
  return Mix_PlayChannel(channel, clip.deviceChunk(), loop ? -1 : 0) == channel;
}

void AudioDevice::setChannelVolume(int channel, float volume) {
  if (state().open && validChannel(channel)) Mix_Volume(channel, mixVolume(volume));
}

void AudioDevice::haltChannel(int channel) {
  if (state().open && validChannel(channel)) Mix_HaltChannel(channel);
}

bool AudioDevice::channelPlaying(int channel) {
  return state().open && validChannel(channel) && Mix_Playing(channel) != 0;
}

int AudioDevice::generation() { return state().generation; }

}  // namespace eng
