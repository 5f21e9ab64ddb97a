/*
 * Ties a collider component to its Box2D fixtures. Enabling queues it with the PhysicsWorld, which
 * owns the fixture list; setters store the new value and ask the world to rebuild or refresh only
 * when fixtures exist. The geometric queries read those fixtures in world space, so they reflect
 * the last build and not a change still waiting.
 */
#include "engine/physics/collider.h"

#include <box2d/b2_distance.h>

#include <atomic>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/rounded_shapes.h"

namespace eng {
namespace {
// Ids start at 1 and come from an atomic counter, so colliders built on different threads get
// different ones.
std::atomic<uint32_t> g_nextColliderId{1};
Vec2 v2(const b2Vec2& v) { return Vec2(v.x, v.y); }
}  // namespace

Collider::Collider() : id_(g_nextColliderId++) {}
Collider::~Collider() = default;

// Looked up on first use and then cached; the collider must already be on an object.
PhysicsWorld& Collider::world() {
  if (!world_) world_ = &object()->engine().subsystem<PhysicsWorld>();
  return *world_;
}

void Collider::onEnable() { world().queueCollider(this); }
void Collider::onDisable() { world().removeCollider(this); }
void Collider::onDestroy() { world().colliderDestroyed(this); }
void Collider::onLayerChanged() {
  layerBitNow_ = layerBit(object()->layer());
  // Queries between steps see the layer at once, so the world's solids by layer follow now too.
  if (world_ && inWorld()) world_->indexSolid(this);
}

void Collider::shapeChanged() {
  if (world_ && inWorld()) world_->rebuild(this, true);
}

void Collider::setOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  shapeChanged();
}

void Collider::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  // A contact turns into a trigger (or back): the old one ends, the new one begins next step.
  if (world_ && inWorld()) world_->rebuild(this, false);
}

void Collider::setMaterial(const PhysicsMaterial2D& m) {
  material_ = m;
  if (world_ && inWorld()) world_->materialChanged(this);
}

void Collider::setFriction(float f) {
  // Edits a copy so the other material values stay, and goes through setMaterial so that live
  // fixtures are told.
  PhysicsMaterial2D m = material_;
  m.friction = f;
  setMaterial(m);
}

void Collider::setBounciness(float b) {
  PhysicsMaterial2D m = material_;
  m.bounciness = b;
  setMaterial(m);
}

Rigidbody2D* Collider::attachedRigidbody() const { return rigidbody_; }

bool Collider::overlapPoint(Vec2 p) const {
  for (b2Fixture* f : b2(fixtures_))
    if (shapes::contains(*f, b2Vec2(p.x, p.y))) return true;
  return false;
}

Vec2 Collider::closestPoint(Vec2 p) const {
  Vec2 best = p;
  float bestDistance = INFINITY;
  b2Vec2 point(p.x, p.y);
  for (b2Fixture* f : b2(fixtures_)) {
    const b2Shape* s = f->GetShape();
    for (int32 i = 0; i < s->GetChildCount(); ++i) {
      b2DistanceInput in;
      in.proxyA.Set(s, i);
      // The query point becomes a one-vertex shape of radius 0, already in world space, hence the
      // identity transform below. The proxy keeps a pointer to it.
      in.proxyB.Set(&point, 1, 0.0f);
      in.transformA = f->GetBody()->GetTransform();
      in.transformB.SetIdentity();
      in.useRadii = true;
      b2SimplexCache cache;
      // A zero count starts the solver cold; b2Distance reads the cache before writing it.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      // Distance 0 can also mean just touching, so containment is confirmed before the point
      // itself is returned.
      if (out.distance <= 0 && shapes::contains(*f, point)) return p;
      if (out.distance < bestDistance) {
        bestDistance = out.distance;
        best = v2(out.pointA);
      }
    }
  }
  return best;
}

Bounds2D Collider::bounds() const {
  Bounds2D b;
  bool any = false;
  for (b2Fixture* f : b2(fixtures_)) {
    const b2Shape* s = f->GetShape();
    for (int32 i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
      if (!any) {
        b.min = v2(box.lowerBound);
        b.max = v2(box.upperBound);
        any = true;
      } else {
        b.min = glm::min(b.min, v2(box.lowerBound));
        b.max = glm::max(b.max, v2(box.upperBound));
      }
    }
  }
  // Without fixtures the box shrinks to the object's position.
  if (!any && object()) b.min = b.max = transform().position2();
  return b;
}

}  // namespace eng
