#include "app/frontend.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"

namespace app {

// Sound: the system's device when there is a window, none when headless or when no device opens
// (the game then plays on silently). The clips are made before the first scene asks for one.
void installAudio(Frontend& fe) {
  const bool headless = fe.options && fe.options->headless;
  fe.onStart.push_back([headless] {
    if (headless) {
      eng::AudioDevice::openSilent();
    } else {
      eng::AudioDevice::open();
    }
    eng::AudioClips::synthesiseAll();
  });
  fe.onStop.push_back([] { eng::AudioDevice::close(); });
}

}  // namespace app
