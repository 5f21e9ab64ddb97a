#pragma once
// The whine of a bullet striking something other than flesh, on the shared sound object (tag
// "Audio_Handler"): every call plays the next clip of RicochetSFX once, cycling from the second clip
// round to the first.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class Sound_Ricochet : public eng::Component {
 public:
  static inline eng::Ref<Sound_Ricochet> SharedInstance;

  eng::Ref<eng::AudioSource> SoundSource;
  std::vector<eng::ClipPtr> RicochetSFX;
  eng::ClipPtr RicochetClip;
  int index = 0;

  static constexpr float kVolume = 0.8f;

  void onCreate() override;
  void onDestroy() override;
  void SoundEffect_Ricochet();
};

}  // namespace game
