#pragma once
// Where the render module meets the physics module: the areas of a collider (for the camera
// confiner). Particle collisions go through particle_colliders.h.
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace eng {

class Collider;

// Appends the world boxes that make up a collider (each shape of a composite, or the collider's
// own box). False when the collider is missing or has no shapes.
bool colliderAreas(Collider* collider, std::vector<Bounds2D>& out);

}  // namespace eng
