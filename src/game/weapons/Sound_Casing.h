#pragma once
// The clink of spent casings, on the shared sound object (tag "Audio_Handler"): every call plays the
// next clip of CasingSFX once, cycling from the second clip round to the first.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class Sound_Casing : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> SoundSource;
  std::vector<eng::ClipPtr> CasingSFX;
  eng::ClipPtr CasingClip;
  int index = 0;

  static constexpr float kVolume = 0.5f;

  void onCreate() override;
  void SoundEffect_Casing();
};

}  // namespace game
