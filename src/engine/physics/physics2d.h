#pragma once
// Physics queries and settings on the current engine's world (see PhysicsWorld for the rules).
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/physics/physics_types.h"

namespace eng {

class Collider;
class PhysicsWorld;

class Physics2D {
 public:
  static PhysicsWorld& world();

  // The nearest hit of a ray (a default hit when nothing is on the way).
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                              LayerMask mask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                              LayerMask mask = kDefaultRaycastLayers);
  // The nearest hits that fit into the buffer; returns how many were written.
  static int raycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                             float distance = kUnlimited, LayerMask mask = kDefaultRaycastLayers);
  // A ray from start to end.
  static RaycastHit2D linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> linecastAll(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers);

  static Collider* overlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static int overlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider*> results,
                                   LayerMask mask = kAllLayers);
  static Collider* overlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  static std::vector<Collider*> overlapPointAll(Vec2 point, LayerMask mask = kAllLayers);

  static void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool getIgnoreCollision(const Collider* a, const Collider* b);
  static void setLayerCollision(int layerA, int layerB, bool collide);
  static bool getLayerCollision(int layerA, int layerB);

  static Vec2 gravity();
  static void setGravity(Vec2 g);
  // Teleports bodies moved by code now rather than at the next step.
  static void syncTransforms();

  // The mask of the named layers (unknown names are left out).
  static LayerMask layerMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
