#pragma once
// Hangs a copy of a template on every live particle of its particle system (lights on sparks),
// making more copies when there are more particles and hiding the spare ones.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"

namespace game {

class AttachGameObjectsToParticles : public eng::Component {
 public:
  eng::Template m_Prefab;
  eng::Ref<eng::ParticleSystem> m_ParticleSystem;
  std::vector<eng::Ref<eng::Object>> m_Instances;
  std::vector<eng::Particle> m_Particles;

  void onStart() override;
  void lateUpdate() override;
};

}  // namespace game
