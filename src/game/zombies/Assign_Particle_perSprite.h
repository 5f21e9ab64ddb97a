#pragma once
// On a limb sprite: on its first frame, points the limb's pixel particles at the scene's shared
// blood system (tag "SplatParticle").
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class PixelParticles;

class Assign_Particle_perSprite : public eng::Component {
 public:
  eng::Ref<PixelParticles> pixels;
  eng::Ref<eng::ParticleSystem> ps;

  void onStart() override;
};

}  // namespace game
