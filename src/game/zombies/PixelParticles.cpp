#include "game/zombies/PixelParticles.h"

#include "engine/core/core.h"
#include "engine/render/particle_system.h"

namespace game {

void PixelParticles::emitAt(const eng::Vec3& at, int n) {
  eng::ParticleSystem* ps = emitter.get();
  if (!ps || n <= 0) return;
  // One system serves every limb: it is carried to the wound and emits there; its particles live
  // in world space, so moving it again leaves them where they are.
  ps->transform().setPosition(eng::Vec3(at.x, at.y, 0));
  ps->emit(n);
}

}  // namespace game
