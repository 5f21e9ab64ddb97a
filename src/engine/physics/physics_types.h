#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider;
class Object;
class Rigidbody2D;

// One bit per layer (0..31).
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast" (2).
constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// A ray or cast of no length limit.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

enum class BodyType { Dynamic, Kinematic, Static };

// Force: acts as a continuous force for the next step (velocity change = force x step / mass).
// Impulse: changes velocity at once (velocity change = impulse / mass).
enum class ForceMode { Force, Impulse };

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;  // restitution, 0..1
};

struct Bounds2D {
  Vec2 min{0.0f}, max{0.0f};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// One hit of a ray or line cast. A default hit (no collider) means "nothing was hit".
struct RaycastHit2D {
  Vec2 point{0.0f};
  Vec2 normal{0.0f};      // surface normal at the point; against the ray for a start inside
  float distance = 0;     // from the origin
  float fraction = 0;     // distance / the cast's length (0 for an unlimited ray)
  Collider* collider = nullptr;
  Object* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the body the collider belongs to, if any
  explicit operator bool() const { return collider != nullptr; }
};

// What a contact callback receives. Valid only during the call.
struct Collision {
  Collider* collider = nullptr;       // the other party
  Object* object = nullptr;           // the other party's object
  Rigidbody2D* rigidbody = nullptr;   // the other party's body, if any
  Collider* ownCollider = nullptr;    // the receiving object's collider in this contact
  std::vector<Vec2> contacts;         // world points; empty for an end
  Vec2 normal{0.0f};                  // unit, pointing from the other party towards this one
  // The other party's velocity minus this one's at the contact; for a begin, as they met.
  Vec2 relativeVelocity{0.0f};
};

}  // namespace eng
