#pragma once
// A limb sprite's lost flesh, thrown out as blood: a few drops on every damaging hit, a burst at
// the cut when the limb comes off. The drops are particles of whichever system is its emitter
// (the scene's shared blood system), so where they land they stain the scenery.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class PixelParticles : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> emitter;
  int perHit = 5;
  int perCut = 18;

  void EmitHit(const eng::Vec3& at) { emitAt(at, perHit); }
  void EmitCut(const eng::Vec3& at) { emitAt(at, perCut); }

 private:
  void emitAt(const eng::Vec3& at, int n);
};

}  // namespace game
