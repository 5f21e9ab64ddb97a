#pragma once
// On the scene's blood particle system (tag "SplatParticle"): wherever one of its particles lands,
// a splat is stamped, unparented, up to a cap of live splats.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"

namespace game {

class SplatParticle : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> splatParticles;
  eng::Template splatPrefab;
  std::vector<eng::ParticleCollision> collisionEvents;

  // The emission rates alone would let a long fight pile up thousands of stains (each one a drawn
  // object for ten seconds); past this many, landings leave none.
  static constexpr int kMaxLiveSplats = 150;

  void onCreate() override;
  void onParticleCollision(const eng::ParticleCollision& c) override;
};

}  // namespace game
