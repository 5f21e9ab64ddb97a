#pragma once
// What particles collide with. The render module asks only for the first collider that a short
// segment touches; the physics world answers (see physics_particle_colliders.cpp), and tests can
// stand in their own walls.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Object;
class Collider;
class Engine;

struct ParticleRayHit {
  Vec2 point{0, 0};
  Vec2 normal{0, 1};
  float fraction = 0;  // 0..1 along the segment
  Collider* collider = nullptr;
  Object* object = nullptr;
};

class ParticleColliders {
 public:
  virtual ~ParticleColliders() = default;
  // Before a system's casts: they will mostly lie in the box min..max, on these layers (an empty
  // box: no telling). The physics world finds what is there once instead of once a cast.
  virtual void prepare(const Vec2& min, const Vec2& max, uint32_t layerMask) {
    (void)min;
    (void)max;
    (void)layerMask;
  }
  // The nearest collider on the layers of layerMask that the segment from a to b touches.
  virtual bool segmentCast(const Vec2& a, const Vec2& b, uint32_t layerMask, ParticleRayHit& hit) = 0;
};

// The physics world's colliders for this engine (nullptr when the engine has no physics world).
ParticleColliders* physicsParticleColliders(Engine& engine);

}  // namespace eng
