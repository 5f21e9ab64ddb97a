#include "engine/render/physics_bridge.h"

#include "engine/render/particle_colliders.h"

namespace eng {

// Until the physics module's world and queries are in, there is nothing to collide with or to
// confine to besides the confiner's own rectangles.
bool colliderAreas(Collider*, std::vector<Bounds2D>&) { return false; }

ParticleColliders* physicsParticleColliders(Engine&) { return nullptr; }

}  // namespace eng
