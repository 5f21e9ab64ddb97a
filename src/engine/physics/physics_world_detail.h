#pragma once
// Private to the physics module's own .cpp files: the world's implementation is spread over several
// files (one per part of its job), and these are the Box2D conversions and pose helpers they share.
// Nothing outside src/engine/physics includes this, so Box2D stays inside the module.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/rounded_shapes.h"

namespace eng {

struct PhysicsWorld::BuiltShape {
  b2Shape::Type type = b2Shape::e_polygon;
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  const b2Shape& shape() const {
    switch (type) {
      case b2Shape::e_circle: return circle;
      case b2Shape::e_edge: return edge;
      default: return polygon;
    }
  }
};

namespace world_detail {

// An unlimited ray is cast this far: far beyond any level, short enough for float precision.
inline constexpr float kRayCap = 1.0e6f;
// Points closer than this are one point to Box2D.
inline constexpr float kWeld = b2_linearSlop;
inline constexpr float kPoseEps = 1e-6f;
inline constexpr float kFrameEps = 1e-5f;

inline b2Vec2 b2v(Vec2 v) { return b2Vec2(v.x, v.y); }
inline Vec2 v2(const b2Vec2& v) { return Vec2(v.x, v.y); }
inline Vec2 flat(const Vec3& v) { return Vec2(v.x, v.y); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

inline uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Into -pi..pi.
inline float wrapPi(float a) { return std::remainder(a, 2.0f * kPi); }

inline Vec2 rotate(Vec2 v, float a) {
  float c = std::cos(a), s = std::sin(a);
  return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

inline b2BodyType b2type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Where a body sits in its tree: the depth below the root and the root's creation order. Bodies are
// written back parents first, grouped by tree, so one ragdoll's limbs come one after another while
// its objects are still in the cache. True when either changed.
inline bool placeInTree(const Transform& t, int& depth, uint64_t& rootOrder) {
  int d = 0;
  const Transform* root = &t;
  for (const Transform* p = &t; p; p = p->parent()) {
    root = p;
    ++d;
  }
  uint64_t r = root->object()->order();
  if (d == depth && r == rootOrder) return false;
  depth = d;
  rootOrder = r;
  return true;
}

// A point in an object's local space, in the frame of a body placed at that object's pose.
inline Vec2 bodyLocal(const Transform& t, Vec2 p) {
  Vec2 w = flat(t.transformPoint(Vec3(p, 0.0f)));
  return rotate(w - t.position2(), -t.angle() * kDeg2Rad);
}

// The inverse of bodyLocal: a point in the frame of the body at the object's pose, in the object's
// local space (scale and mirroring undone).
inline Vec2 objectLocal(const Transform& t, Vec2 bodyPoint) {
  const Mat4& m = t.worldMatrix();
  float a = -t.angle() * kDeg2Rad;
  Vec2 c0 = rotate(Vec2(m[0][0], m[0][1]), a), c1 = rotate(Vec2(m[1][0], m[1][1]), a);
  float det = geom::cross(c0, c1);
  if (std::fabs(det) < 1e-12f) return Vec2(0.0f);
  return Vec2(geom::cross(bodyPoint, c1), geom::cross(c0, bodyPoint)) / det;
}

}  // namespace world_detail
}  // namespace eng
