#include <thread>

#include "app/frontend.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"

namespace app {

// Sound: the system's device when there is a window, none when headless or when no device opens
// (the game then plays on silently). Clips are made when first heard; with a window they are all
// made on a thread from the start, so the first shot does not wait for its sound. Headless, only
// what is heard is made (most of a headless start went to sounds nobody hears).
void installAudio(Frontend& fe) {
  const bool headless = fe.options && fe.options->headless;
  static std::thread warm;
  fe.onStart.push_back([headless] {
    if (headless) {
      eng::AudioDevice::openSilent();
    } else {
      eng::AudioDevice::open();
      warm = std::thread([] { eng::AudioClips::synthesiseAll(); });
    }
  });
  fe.onStop.push_back([] {
    if (warm.joinable()) warm.join();
    eng::AudioDevice::close();
  });
}

}  // namespace app
