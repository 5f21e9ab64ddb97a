// Queries: rays, segments and overlaps against the colliders in the world.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

namespace {
// Up to this many solid colliders on the layers asked for, solidsIn looks at each; more (a layer of
// limbs), and it asks Box2D's tree.
constexpr size_t kFewSolids = 32;
}  // namespace

bool PhysicsWorld::firstSolidHit(Vec2 a, Vec2 b, LayerMask mask, RaycastHit2D& out) {
  flushColliders();
  if (!finite(a) || !finite(b) || glm::length(b - a) < 1e-7f) return false;
  struct Ray : b2RayCastCallback {
    b2Vec2 origin;
    LayerMask mask;
    Collider* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
      Collider* c = colliderOf(f);
      if (!c || f->IsSensor() || !(t > 0) || !(mask & c->layerBitNow_)) return -1.0f;
      // A start inside any piece of this collider (a capsule's box, say) means inside it.
      for (b2Fixture* piece : b2(c->fixtures_))
        if (shapes::contains(*piece, origin)) return -1.0f;
      best = c;
      point = p;
      normal = n;
      fraction = t;
      return t;
    }
  } ray;
  ray.origin = b2v(a);
  ray.mask = mask;
  shapes::worldRayCast(*world_, ray, b2v(a), b2v(b));
  if (!ray.best) return false;
  out = RaycastHit2D{};
  out.point = v2(ray.point);
  out.normal = v2(ray.normal);
  out.fraction = ray.fraction;
  out.distance = ray.fraction * glm::length(b - a);
  out.collider = ray.best;
  out.object = ray.best->object();
  out.rigidbody = ray.best->attachedRigidbody();
  return true;
}

void PhysicsWorld::solidsIn(Vec2 min, Vec2 max, LayerMask mask, std::vector<SolidShape*>& out) {
  out.clear();
  flushColliders();
  if (!finite(min) || !finite(max)) return;
  b2AABB box;
  box.lowerBound = b2v(glm::min(min, max));
  box.upperBound = b2v(glm::max(min, max));
  // The street and the scenery are a handful of colliders, but Box2D's tree holds them among the
  // crowd's limbs: a box in the crowd walks past dozens of limbs to keep one street piece. When the
  // layers asked for hold few solids, their fixtures are tested directly, each by the box Box2D
  // keeps for it (exact, where the tree's are fattened: the same shapes meet the area). A disabled
  // body's fixtures are out of Box2D's tree and out of this answer too.
  if (solidIndex_.countOn(mask) <= kFewSolids) {
    solidIndex_.forEachOn(mask, [&](Collider* c) {
      for (b2Fixture* f : b2(c->fixtures_))
        if (!f->IsSensor() && f->GetBody()->IsEnabled() && b2TestOverlap(box, f->GetAABB(0)))
          out.push_back(handleOf(f));
    });
    return;
  }
  struct Query : b2QueryCallback {
    LayerMask mask;
    std::vector<SolidShape*>* out;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor()) return true;
      Collider* c = colliderOf(f);
      if (c && (mask & c->layerBitNow_)) out->push_back(handleOf(f));
      return true;
    }
  } q;
  q.mask = mask;
  q.out = &out;
  world_->QueryAABB(&q, box);
}

bool PhysicsWorld::firstSolidHitAmong(const std::vector<SolidShape*>& solids, Vec2 a, Vec2 b, RaycastHit2D& out) const {
  if (solids.empty() || !finite(a) || !finite(b) || glm::length(b - a) < 1e-7f) return false;
  b2RayCastInput in;
  in.p1 = b2v(a);
  in.p2 = b2v(b);
  in.maxFraction = 1.0f;
  b2AABB seg;
  seg.lowerBound = b2Min(in.p1, in.p2);
  seg.upperBound = b2Max(in.p1, in.p2);
  b2Fixture* best = nullptr;
  b2RayCastOutput hit{};
  for (SolidShape* s : solids) {
    b2Fixture* f = b2(s);
    // A fixture's box is its proxy's, which Box2D fattens: a cheap first test.
    if (!b2TestOverlap(seg, f->GetAABB(0))) continue;
    b2RayCastOutput o;
    if (!shapes::rayCast(*f, in, 0, o) || !(o.fraction > 0)) continue;
    // As firstSolidHit: a start inside any piece of this collider means inside it.
    Collider* c = colliderOf(f);
    bool inside = false;
    for (b2Fixture* piece : b2(c->fixtures_)) inside = inside || shapes::contains(*piece, in.p1);
    if (inside) continue;
    best = f;
    hit = o;
    in.maxFraction = o.fraction;  // nearer hits only from here on
  }
  if (!best) return false;
  Collider* c = colliderOf(best);
  out = RaycastHit2D{};
  out.fraction = hit.fraction;
  out.point = a + (b - a) * hit.fraction;
  out.normal = v2(hit.normal);
  out.distance = hit.fraction * glm::length(b - a);
  out.collider = c;
  out.object = c->object();
  out.rigidbody = c->attachedRigidbody();
  return true;
}

int PhysicsWorld::castRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool firstOnly) {
  hits_.clear();
  flushColliders();
  float len = glm::length(direction);
  if (!finite(origin) || !finite(direction) || std::isnan(distance) || distance < 0 || !(len > 1e-12f)) return 0;
  const Vec2 d = direction / len;
  const bool unlimited = std::isinf(distance);
  const float length = unlimited ? kRayCap : distance;
  const uint64_t mark = ++queryNo_;

  // Colliders that contain the origin come first: Box2D's ray does not see them.
  struct Inside : b2QueryCallback {
    PhysicsWorld* w;
    Vec2 origin, d;
    LayerMask mask;
    uint64_t mark;
    bool firstOnly;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = colliderOf(f);
      if (!c || c->queryMark_ == mark || !(mask & c->layerBitNow_)) return true;
      if (!shapes::contains(*f, b2v(origin))) return true;
      c->queryMark_ = mark;
      RaycastHit2D h;
      h.point = origin;
      h.normal = -d;
      h.collider = c;
      w->hits_.push_back(h);
      return !firstOnly;
    }
  } inside;
  inside.w = this;
  inside.origin = origin;
  inside.d = d;
  inside.mask = mask;
  inside.mark = mark;
  inside.firstOnly = firstOnly;
  b2AABB box;
  box.lowerBound = b2v(origin - Vec2(1e-4f));
  box.upperBound = b2v(origin + Vec2(1e-4f));
  world_->QueryAABB(&inside, box);
  const size_t insideCount = hits_.size();

  if (!(firstOnly && insideCount > 0) && length > 0) {
    struct Ray : b2RayCastCallback {
      PhysicsWorld* w;
      LayerMask mask;
      uint64_t mark;
      bool firstOnly;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = colliderOf(f);
        if (!c || c->queryMark_ == mark || !(mask & c->layerBitNow_)) return -1.0f;
        RaycastHit2D h;
        h.point = v2(point);
        h.normal = v2(normal);
        h.fraction = fraction;
        h.collider = c;
        w->hits_.push_back(h);
        return firstOnly ? fraction : 1.0f;
      }
    } ray;
    ray.w = this;
    ray.mask = mask;
    ray.mark = mark;
    ray.firstOnly = firstOnly;
    shapes::worldRayCast(*world_, ray, b2v(origin), b2v(origin + d * length));
  }

  for (size_t i = insideCount; i < hits_.size(); ++i) {
    RaycastHit2D& h = hits_[i];
    h.distance = h.fraction * length;
    if (unlimited) h.fraction = 0;
  }
  // Nearest first, equals in the order Box2D reported them. An insertion sort: stable without the
  // buffer std::stable_sort allocates, and a ray meets a few dozen fixtures at most.
  for (size_t i = insideCount + 1; i < hits_.size(); ++i) {
    RaycastHit2D h = hits_[i];
    size_t j = i;
    for (; j > insideCount && hits_[j - 1].distance > h.distance; --j) hits_[j] = hits_[j - 1];
    hits_[j] = h;
  }
  // One hit per collider (a capsule or composite has several fixtures): the nearest.
  const uint64_t seen = ++queryNo_;
  size_t out = 0;
  for (size_t i = 0; i < hits_.size(); ++i) {
    Collider* c = hits_[i].collider;
    if (c->queryMark_ == seen) continue;
    c->queryMark_ = seen;
    hits_[out] = hits_[i];
    hits_[out].object = c->object();
    hits_[out].rigidbody = c->attachedRigidbody();
    ++out;
    if (firstOnly) break;
  }
  hits_.resize(out);
  return static_cast<int>(out);
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return castRay(origin, direction, distance, mask, true) > 0 ? hits_[0] : RaycastHit2D{};
}

int PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::span<RaycastHit2D> out) {
  int n = std::min(castRay(origin, direction, distance, mask, false), static_cast<int>(out.size()));
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = hits_[static_cast<size_t>(i)];
  return n;
}

void PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit2D>& out) {
  castRay(origin, direction, distance, mask, false);
  out.assign(hits_.begin(), hits_.end());
}

int PhysicsWorld::collectOverlaps(Vec2 center, float radius, LayerMask mask, bool firstOnly) {
  found_.clear();
  flushColliders();
  if (!finite(center) || !std::isfinite(radius) || radius < 0) return 0;
  struct Query : b2QueryCallback {
    PhysicsWorld* w;
    b2CircleShape circle;
    b2Transform xf;
    bool point;
    LayerMask mask;
    uint64_t mark;
    bool firstOnly;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = colliderOf(f);
      if (!c || c->queryMark_ == mark || !(mask & c->layerBitNow_)) return true;
      bool hit = false;
      if (point) {
        hit = shapes::contains(*f, xf.p);
      } else {
        const b2Shape* s = f->GetShape();
        for (int32 i = 0; i < s->GetChildCount() && !hit; ++i)
          hit = b2TestOverlap(&circle, 0, s, i, xf, f->GetBody()->GetTransform());
      }
      if (!hit) return true;
      c->queryMark_ = mark;
      w->found_.push_back(c);
      return !firstOnly;
    }
  } q;
  q.w = this;
  q.circle.m_radius = radius;
  q.xf.Set(b2v(center), 0.0f);
  q.point = radius <= 0;
  q.mask = mask;
  q.mark = ++queryNo_;
  q.firstOnly = firstOnly;
  b2AABB box;
  float r = std::max(radius, 1e-4f);
  box.lowerBound = b2v(center - Vec2(r));
  box.upperBound = b2v(center + Vec2(r));
  world_->QueryAABB(&q, box);
  return static_cast<int>(found_.size());
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  return collectOverlaps(center, radius, mask, true) > 0 ? found_[0] : nullptr;
}

int PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider*> out) {
  int n = std::min(collectOverlaps(center, radius, mask, false), static_cast<int>(out.size()));
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = found_[static_cast<size_t>(i)];
  return n;
}

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
  collectOverlaps(center, radius, mask, false);
  out.assign(found_.begin(), found_.end());
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) { return overlapCircle(point, 0, mask); }

void PhysicsWorld::overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out) {
  overlapCircleAll(point, 0, mask, out);
}

}  // namespace eng
