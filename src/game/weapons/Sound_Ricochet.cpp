/*
 * Plays the next clip of a list on each call and publishes itself through SharedInstance while it
 * exists.
 */
#include "game/weapons/Sound_Ricochet.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace game {

void Sound_Ricochet::onCreate() {
  SharedInstance = this;
  if (!SoundSource) SoundSource = getComponent<eng::AudioSource>();
}

void Sound_Ricochet::onDestroy() {
  // If a later instance has taken over the shared reference, destroying this one must leave it
  // alone.
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Sound_Ricochet::SoundEffect_Ricochet() {
  index += 1;
  if (index >= static_cast<int>(RicochetSFX.size())) index = 0;
  if (RicochetSFX.empty()) return;
  RicochetClip = RicochetSFX[static_cast<size_t>(index)];
  if (eng::AudioSource* s = SoundSource.get()) s->playOneShot(RicochetClip, kVolume);
}

}  // namespace game
