/*
 * Hands the particle system found by tag to the PixelParticles on the same object, if there is
 * one.
 */
#include "game/zombies/Assign_Particle_perSprite.h"

#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "game/core/Roster.h"
#include "game/zombies/PixelParticles.h"

namespace game {

void Assign_Particle_perSprite::onStart() {
  pixels = getComponent<PixelParticles>();
  ps = FindWithTag<eng::ParticleSystem>(Tags::SplatParticle);
  if (PixelParticles* p = pixels.get()) p->emitter = ps;
}

}  // namespace game
