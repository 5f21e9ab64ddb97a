/*
 * Reads the live particles into a buffer in each lateUpdate and places one pooled object on each.
 * The pool grows to the highest particle count seen, and surplus copies are deactivated for reuse,
 * not destroyed.
 */
#include "game/scenery/AttachGameObjectsToParticles.h"

#include "engine/core/object.h"

namespace game {

void AttachGameObjectsToParticles::onStart() {
  m_ParticleSystem = getComponent<eng::ParticleSystem>();
  // The buffer is sized once here and bounds how many particles lateUpdate asks for.
  if (eng::ParticleSystem* ps = m_ParticleSystem.get()) m_Particles.resize(static_cast<size_t>(ps->main.maxParticles));
}

void AttachGameObjectsToParticles::lateUpdate() {
  eng::ParticleSystem* ps = m_ParticleSystem.get();
  if (!ps) return;
  const int n = ps->getParticles(m_Particles.data(), static_cast<int>(m_Particles.size()));
  while (static_cast<int>(m_Instances.size()) < n) {
    eng::Object* copy = m_Prefab.instantiate(ps->object());
    if (!copy) break;  // an unknown template is logged by the engine; show what exists
    m_Instances.emplace_back(copy);
  }
  const bool world = ps->main.simulationSpace == eng::SimulationSpace::World;
  for (size_t i = 0; i < m_Instances.size(); ++i) {
    eng::Object* o = m_Instances[i].get();
    if (!o) continue;
    if (static_cast<int>(i) < n) {
      // Particles simulated in local space are converted first, because setPosition takes world
      // coordinates.
      const eng::Vec3 p = world ? m_Particles[i].position : ps->transform().transformPoint(m_Particles[i].position);
      o->transform().setPosition(p);
      o->setActive(true);
    } else {
      o->setActive(false);
    }
  }
}

}  // namespace game
