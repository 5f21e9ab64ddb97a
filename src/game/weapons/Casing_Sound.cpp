#include "game/weapons/Casing_Sound.h"

#include "engine/physics/physics_types.h"
#include "game/core/Roster.h"
#include "game/weapons/Sound_Casing.h"

namespace game {

void Casing_Sound::onCollisionEnter(const eng::Collision& c) {
  if (!CompareTag(c.object, Tags::Platform)) return;
  // Looked up at the first touch rather than when the casing leaves the weapon, so firing never
  // searches the scene.
  if (!SC) SC = FindWithTag<Sound_Casing>(Tags::Audio_Handler);
  if (Sound_Casing* s = SC.get()) s->SoundEffect_Casing();
}

}  // namespace game
