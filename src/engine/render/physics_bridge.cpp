#include "engine/render/physics_bridge.h"

#include "engine/render/particle_colliders.h"

namespace eng {

// Until the physics module offers its queries, nothing is there to collide with or confine to.
bool colliderAreas(Collider*, std::vector<Bounds2D>&) { return false; }

ParticleColliders* physicsParticleColliders(Engine&) { return nullptr; }

}  // namespace eng
