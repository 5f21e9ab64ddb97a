/*
 * Plays the next clip of a list on each call, through a source looked up on its own object if none
 * was assigned.
 */
#include "game/weapons/Sound_Casing.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace game {

void Sound_Casing::onCreate() {
  if (!SoundSource) SoundSource = getComponent<eng::AudioSource>();
}

void Sound_Casing::SoundEffect_Casing() {
  index += 1;
  // With three clips the calls play 1, 2, 0.
  if (index >= static_cast<int>(CasingSFX.size())) index = 0;
  if (CasingSFX.empty()) return;
  CasingClip = CasingSFX[static_cast<size_t>(index)];
  if (eng::AudioSource* s = SoundSource.get()) s->playOneShot(CasingClip, kVolume);
}

}  // namespace game
