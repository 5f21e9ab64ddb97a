/*
 * Gives static access to the physics world of the current engine. Each call looks the engine up
 * again, so one must be current, and a change of engine takes effect at once. Queries come in
 * three shapes: a single result, a new vector, or a caller's span whose size bounds the results.
 * Line casts are turned into ray casts first.
 */
#include "engine/physics/physics2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace eng {

PhysicsWorld& Physics2D::world() { return Engine::current().subsystem<PhysicsWorld>(); }

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return world().raycast(origin, direction, distance, mask);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  std::vector<RaycastHit2D> out;
  world().raycastAll(origin, direction, distance, mask, out);
  return out;
}

// The world's overload takes the span last, and that argument is what selects it over the
// single-hit raycast.
int Physics2D::raycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                               LayerMask mask) {
  return world().raycast(origin, direction, distance, mask, results);
}

namespace {
// A line of no length only asks what contains its start.
Vec2 lineDirection(Vec2 start, Vec2 end, float& length) {
  Vec2 d = end - start;
  length = glm::length(d);
  // The direction is not normalized, as the length travels separately: (0,0) to (3,4) gives (3,4)
  // and 5. Coinciding ends have no direction, so any unit vector serves.
  return length > 1e-9f ? d : Vec2(1, 0);
}
}  // namespace

RaycastHit2D Physics2D::linecast(Vec2 start, Vec2 end, LayerMask mask) {
  float length = 0;
  Vec2 d = lineDirection(start, end, length);
  return world().raycast(start, d, length, mask);
}

std::vector<RaycastHit2D> Physics2D::linecastAll(Vec2 start, Vec2 end, LayerMask mask) {
  float length = 0;
  Vec2 d = lineDirection(start, end, length);
  std::vector<RaycastHit2D> out;
  world().raycastAll(start, d, length, mask, out);
  return out;
}

Collider* Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  return world().overlapCircle(center, radius, mask);
}

std::vector<Collider*> Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  std::vector<Collider*> out;
  world().overlapCircleAll(center, radius, mask, out);
  return out;
}

int Physics2D::overlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider*> results, LayerMask mask) {
  return world().overlapCircle(center, radius, mask, results);
}

Collider* Physics2D::overlapPoint(Vec2 point, LayerMask mask) { return world().overlapPoint(point, mask); }

std::vector<Collider*> Physics2D::overlapPointAll(Vec2 point, LayerMask mask) {
  std::vector<Collider*> out;
  world().overlapPointAll(point, mask, out);
  return out;
}

// Null colliders, or the same one twice, leave everything unchanged.
void Physics2D::ignoreCollision(Collider* a, Collider* b, bool ignore) { world().ignoreCollision(a, b, ignore); }
bool Physics2D::getIgnoreCollision(const Collider* a, const Collider* b) { return world().ignoring(a, b); }
// Layers run from 0 to 31; others are logged and change nothing, and getLayerCollision answers
// false for them.
void Physics2D::setLayerCollision(int a, int b, bool collide) { world().setLayerCollision(a, b, collide); }
bool Physics2D::getLayerCollision(int a, int b) { return world().layersCollide(a, b); }
Vec2 Physics2D::gravity() { return world().gravity(); }
// A gravity that is not finite is ignored; otherwise the bodies are woken, since sleeping ones
// would not feel the change.
void Physics2D::setGravity(Vec2 g) { world().setGravity(g); }
void Physics2D::syncTransforms() { world().syncTransforms(); }

LayerMask Physics2D::layerMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  for (std::string_view n : names) {
    int l = Engine::current().layerFromName(n);
    // A negative index means the name is unknown. If no name is known, or the list is empty, the
    // mask stays 0 and selects no layer; layers 3 and 5 give 8 | 32 = 40.
    if (l < 0) {
      log::warn("Unknown layer '" + std::string(n) + "' left out of a mask");
      continue;
    }
    m |= layerBit(l);
  }
  return m;
}

}  // namespace eng
