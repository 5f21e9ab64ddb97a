#include "engine/render/render_world.h"

#include "engine/render/particle_system.h"

namespace eng {

void RenderWorld::endOfFrame() {
  Engine& e = engine_ ? *engine_ : Engine::current();
  simulateParticles(e.time().frameDeltaTime);
}

void RenderWorld::simulateParticles(float dt) {
  // A copy: collision handlers may enable, disable or destroy systems while we step.
  stepScratch_.assign(particleSystems.items().begin(), particleSystems.items().end());
  const uint64_t version = particleSystems.version();
  for (ParticleSystem* ps : stepScratch_) {
    if (particleSystems.version() != version && !particleSystems.contains(ps)) continue;
    ps->simulate(dt);
  }
}

}  // namespace eng
