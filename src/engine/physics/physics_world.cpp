#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/rounded_shapes.h"

namespace eng {
namespace {

// An unlimited ray is cast this far: far beyond any level, short enough for float precision.
constexpr float kRayCap = 1.0e6f;
// Points closer than this are one point to Box2D.
constexpr float kWeld = b2_linearSlop;
constexpr float kPoseEps = 1e-6f;
constexpr float kFrameEps = 1e-5f;

b2Vec2 b2v(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 v2(const b2Vec2& v) { return Vec2(v.x, v.y); }
Vec2 flat(const Vec3& v) { return Vec2(v.x, v.y); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Into -pi..pi.
float wrapPi(float a) { return std::remainder(a, 2.0f * kPi); }

Vec2 rotate(Vec2 v, float a) {
  float c = std::cos(a), s = std::sin(a);
  return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

b2BodyType b2type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// The largest move stamp on the way to the root, and the depth below it.
uint64_t stampAndDepth(const Transform& t, int& depth) {
  uint64_t s = 0;
  depth = 0;
  for (const Transform* p = &t; p; p = p->parent()) {
    s = std::max(s, p->ownMoveStamp());
    ++depth;
  }
  return s;
}

// A point in an object's local space, in the frame of a body placed at that object's pose.
Vec2 bodyLocal(const Transform& t, Vec2 p) {
  Vec2 w = flat(t.transformPoint(Vec3(p, 0.0f)));
  return rotate(w - t.position2(), -t.angle() * kDeg2Rad);
}

// The inverse of bodyLocal: a point in the frame of the body at the object's pose, in the object's
// local space (scale and mirroring undone).
Vec2 objectLocal(const Transform& t, Vec2 bodyPoint) {
  const Mat4& m = t.worldMatrix();
  float a = -t.angle() * kDeg2Rad;
  Vec2 c0 = rotate(Vec2(m[0][0], m[0][1]), a), c1 = rotate(Vec2(m[1][0], m[1][1]), a);
  float det = geom::cross(c0, c1);
  if (std::fabs(det) < 1e-12f) return Vec2(0.0f);
  return Vec2(geom::cross(bodyPoint, c1), geom::cross(c0, bodyPoint)) / det;
}

}  // namespace

// ---- Box2D callbacks: they only record ----

class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  // Two capsules touch when their own test says so (see rounded_shapes.h): Box2D's begin for them
  // is left to the PreSolve that follows it at once, which begins and ends them.
  void BeginContact(b2Contact* c) override {
    if (!shapes::capsulePair(*c)) w_.beginContact(c);
  }
  void EndContact(b2Contact* c) override { w_.endContact(c); }
  void PreSolve(b2Contact* c, const b2Manifold* old) override {
    switch (shapes::collideCapsules(*c, *old)) {
      case shapes::CapsuleContact::Touching: w_.beginContact(c); break;
      case shapes::CapsuleContact::Apart: w_.endContact(c); break;
      case shapes::CapsuleContact::NotCapsules: break;
    }
  }

 private:
  PhysicsWorld& w_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return true;
    if (!(w_.collide_[a->layer_] & (1u << b->layer_))) return false;
    // Ignored pairs are mostly a ragdoll's own limbs, a handful per collider: a short scan of the
    // shorter list is cheaper than the hash set, which answers for colliders that ignore many.
    const std::vector<uint32_t>& mine = a->ignoredWith_.size() <= b->ignoredWith_.size() ? a->ignoredWith_ : b->ignoredWith_;
    if (mine.empty()) return true;
    if (mine.size() <= 16) {
      uint32_t other = &mine == &a->ignoredWith_ ? b->id_ : a->id_;
      return std::find(mine.begin(), mine.end(), other) == mine.end();
    }
    return !w_.ignored_.contains(pairKey(a->id_, b->id_));
  }

 private:
  PhysicsWorld& w_;
};

// Box2D drops joints and fixtures of a body it destroys; we normally remove them first.
class PhysicsWorld::Goodbye : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (j && j->joint_ == joint) j->joint_ = nullptr;
  }
  void SayGoodbye(b2Fixture* f) override {
    if (Collider* c = colliderOf(f)) c->fixtures_.erase(std::remove(c->fixtures_.begin(), c->fixtures_.end(), f), c->fixtures_.end());
  }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      goodbye_(std::make_unique<Goodbye>()) {
  hookUp();
  for (uint32_t& m : collide_) m = 0xFFFFFFFFu;
}

void PhysicsWorld::hookUp() {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetDestructionListener(goodbye_.get());
  b2BodyDef d;
  ground_ = world_->CreateBody(&d);
}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object before its subsystems, so no component points in here now.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return v2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
  if (!finite(g)) return;
  world_->SetGravity(b2v(g));
  for (Rigidbody2D* rb : bodies_) rb->body_->SetAwake(true);
}

// ---- layers and ignored pairs ----

void PhysicsWorld::setLayerCollision(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::error("Layer collision: layer out of range");
    return;
  }
  if (on) {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  } else {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  }
  for (Collider* c : colliders_) refilter(c);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (collide_[a] >> b) & 1u;
}

void PhysicsWorld::ignoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  uint64_t key = pairKey(a->id_, b->id_);
  if (ignore) {
    if (!ignored_.insert(key, 0)) return;
    // Partners destroyed since leave their ids behind: drop them now and then.
    auto add = [this](Collider* c, uint32_t other) {
      auto& v = c->ignoredWith_;
      if (v.size() >= 32 && (v.size() & (v.size() - 1)) == 0)
        v.erase(std::remove_if(v.begin(), v.end(), [&](uint32_t id) { return !ignored_.contains(pairKey(c->id_, id)); }),
                v.end());
      v.push_back(other);
    };
    add(a, b->id_);
    add(b, a->id_);
  } else {
    if (!ignored_.erase(key)) return;
    auto forget = [](std::vector<uint32_t>& v, uint32_t id) { v.erase(std::remove(v.begin(), v.end(), id), v.end()); };
    forget(a->ignoredWith_, b->id_);
    forget(b->ignoredWith_, a->id_);
  }
  refilter(a);
  refilter(b);
}

bool PhysicsWorld::ignoring(const Collider* a, const Collider* b) const {
  return a && b && ignored_.contains(pairKey(a->id_, b->id_));
}

void PhysicsWorld::refilter(Collider* c) {
  for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---- bodies ----

b2Body* PhysicsWorld::ensureBody(Rigidbody2D* rb) {
  if (rb->body_) return rb->body_;
  Transform& t = rb->transform();
  Vec2 p = t.position2();
  float a = t.angle() * kDeg2Rad;
  if (!finite(p) || !std::isfinite(a)) {
    log::error("Rigidbody2D on '" + rb->object()->name + "' has no valid pose; placed at the origin");
    p = Vec2(0.0f);
    a = 0;
  }
  b2BodyDef d;
  d.type = b2type(rb->type_);
  d.position = b2v(p);
  d.angle = a;
  d.linearVelocity = b2v(rb->velocity_);
  d.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
  d.linearDamping = rb->linearDamping_;
  d.angularDamping = rb->angularDamping_;
  d.fixedRotation = rb->fixedRotation_;
  d.bullet = rb->bullet_;
  d.gravityScale = rb->gravityScale_;
  d.enabled = rb->simulated_ && rb->isActiveAndEnabled();
  d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&d);
  int depth = 0;
  rb->syncedStamp_ = stampAndDepth(t, depth);
  rb->depth_ = depth;
  rb->mirrored_ = t.mirrored();
  rb->parentDirty_ = true;
  rb->applyMass();
  return rb->body_;
}

void PhysicsWorld::addBody(Rigidbody2D* rb) {
  ensureBody(rb);
  if (!rb->simulated_) return;
  rb->body_->SetEnabled(true);
  if (rb->worldIndex_ < 0) {
    rb->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    orderDirty_ = true;
    ++bodyEpoch_;
    markParentsDirtyBelow(rb);
  }
  // Colliders below that belonged to a body further up (or to none) are part of this one now.
  rb->object()->forEachComponentInChildren<Collider>([&](Collider* c) {
    if (c->worldIndex_ >= 0 && c->rigidbody_ != rb && bodyFor(c) == rb) {
      removeCollider(c);
      queueCollider(c);
    }
  });
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
  if (rb->body_) rb->body_->SetEnabled(false);
  rb->hasMoveRotation_ = false;
  if (rb->worldIndex_ < 0) return;
  size_t i = static_cast<size_t>(rb->worldIndex_);
  bodies_[i] = bodies_.back();
  bodies_[i]->worldIndex_ = static_cast<int>(i);
  bodies_.pop_back();
  rb->worldIndex_ = -1;
  orderDirty_ = true;
  ++bodyEpoch_;
  markParentsDirtyBelow(rb);
}

void PhysicsWorld::destroyBody(Rigidbody2D* rb) {
  rb->destroying_ = true;
  removeBody(rb);
  std::vector<Joint2D*> joints = rb->joints_;
  for (Joint2D* j : joints) {
    releaseJoint(j);
    if (j->isActiveAndEnabled() && !j->pending_) {
      j->pending_ = true;
      waitingJoints_.push_back(j);
    }
  }
  lendColliders(rb);
  if (rb->body_) {
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }
}

void PhysicsWorld::setBodyType(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Contacts Box2D drops here come back in the next step if the pair still touches.
  for (Collider* c : rb->colliders_) c->rebuilding_ = true;
  rb->body_->SetType(b2type(rb->type_));
  for (Collider* c : rb->colliders_) c->rebuilding_ = false;
  rb->applyMass();
}

void PhysicsWorld::markParentsDirtyBelow(Rigidbody2D* rb) {
  rb->object()->forEachComponentInChildren<Rigidbody2D>([](Rigidbody2D* r) { r->parentDirty_ = true; }, true);
}

Rigidbody2D* PhysicsWorld::bodyFor(const Collider* c) const {
  // A disabled body is passed over: its colliders belong to the body above while it is off.
  for (Object* o = c->object(); o; o = o->parent())
    if (Rigidbody2D* rb = o->getComponent<Rigidbody2D>())
      if (!rb->destroying_ && rb->enabled()) return rb;
  return nullptr;
}

void PhysicsWorld::lendColliders(Rigidbody2D* rb) {
  // Its colliders join a body further up, or stand alone.
  std::vector<Collider*> cols = rb->colliders_;
  for (Collider* c : cols) {
    removeCollider(c);
    if (c->isActiveAndEnabled()) queueCollider(c);
  }
}

void PhysicsWorld::recomputeParent(Rigidbody2D* rb) {
  rb->parentDirty_ = false;
  rb->parentBody_ = nullptr;
  for (Object* o = rb->object()->parent(); o; o = o->parent()) {
    Rigidbody2D* p = o->getComponent<Rigidbody2D>();
    if (p && p->worldIndex_ >= 0) {
      rb->parentBody_ = p;
      return;
    }
  }
}

// ---- colliders ----

void PhysicsWorld::queueCollider(Collider* c) {
  if (c->pending_ || c->worldIndex_ >= 0) return;
  c->pending_ = true;
  pendingColliders_.push_back(c);
}

void PhysicsWorld::flushColliders() {
  // attachCollider never queues more, so an index loop over the list is safe.
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider* c = pendingColliders_[i];
    c->pending_ = false;
    attachCollider(c);
  }
  pendingColliders_.clear();
}

void PhysicsWorld::attachCollider(Collider* c) {
  if (c->worldIndex_ >= 0 || !c->isActiveAndEnabled()) return;
  Rigidbody2D* rb = bodyFor(c);
  Transform& t = c->transform();
  if (rb) {
    c->body_ = ensureBody(rb);
    c->rigidbody_ = rb;
    c->ownsBody_ = false;
    rb->colliders_.push_back(c);
  } else {
    Vec2 p = t.position2();
    float a = t.angle() * kDeg2Rad;
    if (!finite(p) || !std::isfinite(a)) {
      p = Vec2(0.0f);
      a = 0;
    }
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position = b2v(p);
    d.angle = a;
    c->body_ = world_->CreateBody(&d);
    c->rigidbody_ = nullptr;
    c->ownsBody_ = true;
  }
  c->layer_ = c->object()->layer();
  c->syncedStamp_ = t.moveStampToRoot();
  c->worldIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  if (!rb || rb->object() != c->object()) {
    c->trackedIndex_ = static_cast<int>(tracked_.size());
    tracked_.push_back(c);
  }
  buildFixtures(c);
  if (rb) {
    rb->applyMass();
    // A shape that joins a sleeping body (a blade switched on in a still soldier's hand) must
    // meet what it now overlaps: Box2D updates no contact between two sleeping bodies.
    if (c->body_->GetType() != b2_staticBody) c->body_->SetAwake(true);
  }
}

geom::Affine2 PhysicsWorld::toBodyFrame(const Transform& local, Vec2 bodyPos, float bodyAngle) const {
  const Mat4& m = local.worldMatrix();
  geom::Affine2 a;
  a.c0 = rotate(Vec2(m[0][0], m[0][1]), -bodyAngle);
  a.c1 = rotate(Vec2(m[1][0], m[1][1]), -bodyAngle);
  a.t = rotate(Vec2(m[3][0], m[3][1]) - bodyPos, -bodyAngle);
  return a;
}

geom::Affine2 PhysicsWorld::toBodyFrame(const Collider* c) const {
  const Transform& frame = (c->rigidbody_ && !c->ownsBody_) ? c->rigidbody_->transform() : c->transform();
  return toBodyFrame(c->transform(), frame.position2(), frame.angle() * kDeg2Rad);
}

void PhysicsWorld::buildFixtures(Collider* c) {
  pieces_.clear();
  c->shapePieces(pieces_);
  const geom::Affine2 a = toBodyFrame(c);
  c->toBody_ = a;
  const float larger = std::max(glm::length(a.c0), glm::length(a.c1));
  b2FixtureDef fd;
  fd.friction = c->material_.friction;
  fd.restitution = c->material_.bounciness;
  fd.density = 0;  // mass comes from the body (Rigidbody2D::applyMass)
  fd.isSensor = c->trigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  auto add = [&](const b2Shape& s) {
    fd.shape = &s;
    c->fixtures_.push_back(c->body_->CreateFixture(&fd));
  };
  // A radius measured along its axis, or by the larger scale.
  auto radiusOf = [&](const ShapePiece& piece) {
    float k = larger;
    if (glm::length(piece.radiusAxis) > 0) k = glm::length(a.applyDir(glm::normalize(piece.radiusAxis)));
    return std::fabs(piece.radius) * k;
  };
  std::vector<Vec2>& pts = pointScratch_;
  for (const ShapePiece& piece : pieces_) {
    switch (piece.kind) {
      case ShapePiece::Kind::Circle: {
        b2CircleShape s;
        s.m_p = b2v(a.apply(piece.center));
        s.m_radius = radiusOf(piece);
        if (!(s.m_radius > 0.5f * kWeld) || !finite(v2(s.m_p)) || !std::isfinite(s.m_radius)) continue;
        add(s);
        break;
      }
      case ShapePiece::Kind::Polygon: {
        pts.clear();
        for (Vec2 p : piece.points) pts.push_back(a.apply(p));
        bool ok = true;
        for (Vec2 p : pts) ok = ok && finite(p);
        if (!ok) continue;
        std::vector<Vec2>& hull = hullScratch_;
        geom::convexHull(pts, kWeld, uniqueScratch_, hull);
        if (hull.size() < 3 || geom::signedArea2(hull) < 1e-5f) continue;
        auto addPolygon = [&](const std::vector<Vec2>& part) {
          b2Vec2 v[b2_maxPolygonVertices];
          for (size_t i = 0; i < part.size(); ++i) v[i] = b2v(part[i]);
          b2PolygonShape s;
          s.Set(v, static_cast<int32>(part.size()));
          if (piece.radius > 0) s.m_radius = std::max(b2_polygonRadius, radiusOf(piece));
          add(s);
        };
        // A hull is convex, and stays so cleaned: it is one piece when Box2D takes its size (as
        // convexPieces would find, without its lists).
        geom::cleanPath(hull, kWeld, cleanScratch_);
        if (cleanScratch_.size() >= 3 && cleanScratch_.size() <= static_cast<size_t>(b2_maxPolygonVertices) &&
            geom::isConvexCCW(cleanScratch_)) {
          addPolygon(cleanScratch_);
          break;
        }
        for (const auto& part : geom::convexPieces(hull, b2_maxPolygonVertices, kWeld)) addPolygon(part);
        break;
      }
      case ShapePiece::Kind::Edges: {
        for (size_t i = 0; i + 1 < piece.points.size(); i += 2) {
          Vec2 p = a.apply(piece.points[i]), q = a.apply(piece.points[i + 1]);
          if (!finite(p) || !finite(q) || glm::length(q - p) < kWeld) continue;
          b2EdgeShape s;
          s.SetTwoSided(b2v(p), b2v(q));
          add(s);
        }
        break;
      }
    }
  }
}

void PhysicsWorld::destroyFixtures(Collider* c, bool rebuilding) {
  c->rebuilding_ = rebuilding;
  for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
  c->fixtures_.clear();
  c->rebuilding_ = false;
}

void PhysicsWorld::rebuild(Collider* c, bool keepContacts) {
  if (c->worldIndex_ < 0) return;
  destroyFixtures(c, keepContacts);
  buildFixtures(c);
  if (c->rigidbody_) c->rigidbody_->applyMass();
}

void PhysicsWorld::materialChanged(Collider* c) {
  for (b2Fixture* f : c->fixtures_) {
    f->SetFriction(c->material_.friction);
    f->SetRestitution(c->material_.bounciness);
  }
  if (!c->body_) return;
  for (b2ContactEdge* e = c->body_->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (colliderOf(k->GetFixtureA()) == c || colliderOf(k->GetFixtureB()) == c) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

void PhysicsWorld::removeCollider(Collider* c) {
  if (c->pending_) {
    pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), c), pendingColliders_.end());
    c->pending_ = false;
  }
  if (c->worldIndex_ < 0) return;
  destroyFixtures(c, false);
  if (c->ownsBody_) {
    world_->DestroyBody(c->body_);
  } else if (Rigidbody2D* rb = c->rigidbody_) {
    rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), c), rb->colliders_.end());
    rb->applyMass();
  }
  size_t i = static_cast<size_t>(c->worldIndex_);
  colliders_[i] = colliders_.back();
  colliders_[i]->worldIndex_ = static_cast<int>(i);
  colliders_.pop_back();
  c->worldIndex_ = -1;
  if (c->trackedIndex_ >= 0) {
    size_t k = static_cast<size_t>(c->trackedIndex_);
    tracked_[k] = tracked_.back();
    tracked_[k]->trackedIndex_ = static_cast<int>(k);
    tracked_.pop_back();
    c->trackedIndex_ = -1;
  }
  c->body_ = nullptr;
  c->rigidbody_ = nullptr;
  c->ownsBody_ = false;
  endPairsOf(c);
}

void PhysicsWorld::colliderDestroyed(Collider* c) {
  removeCollider(c);
  for (uint32_t other : c->ignoredWith_) ignored_.erase(pairKey(c->id_, other));
  c->ignoredWith_.clear();
  destroyedLately_.push_back(c);
  deliverPendingFor(c);
}

void PhysicsWorld::syncColliders() {
  for (Collider* c : colliders_) {
    int layer = c->object()->layer();
    if (layer != c->layer_) {
      c->layer_ = layer;
      refilter(c);
    }
  }
  std::vector<Collider*> moving;  // to another body; rare
  for (Collider* c : tracked_) {
    uint64_t s = c->transform().moveStampToRoot();
    if (s == c->syncedStamp_) continue;
    c->syncedStamp_ = s;
    if (bodyFor(c) != c->rigidbody_) {
      moving.push_back(c);
      continue;
    }
    if (c->ownsBody_) {
      Transform& t = c->transform();
      Vec2 p = t.position2();
      float target = t.angle() * kDeg2Rad;
      float cur = c->body_->GetAngle();
      float a = cur + wrapPi(target - cur);
      if (finite(p) && std::isfinite(a) &&
          (glm::length(p - v2(c->body_->GetPosition())) > kPoseEps || std::fabs(a - cur) > kPoseEps))
        c->body_->SetTransform(b2v(p), a);
    }
    if (!toBodyFrame(c).near(c->toBody_, kFrameEps)) rebuild(c, true);
  }
  for (Collider* c : moving) {
    removeCollider(c);
    queueCollider(c);
  }
  if (!moving.empty()) flushColliders();
}

// ---- joints ----

void PhysicsWorld::queueJoint(Joint2D* j) {
  if (j->pending_ || j->joint_) return;
  j->pending_ = true;
  pendingJoints_.push_back(j);
}

void PhysicsWorld::removeJoint(Joint2D* j) {
  if (j->pending_) {
    pendingJoints_.erase(std::remove(pendingJoints_.begin(), pendingJoints_.end(), j), pendingJoints_.end());
    waitingJoints_.erase(std::remove(waitingJoints_.begin(), waitingJoints_.end(), j), waitingJoints_.end());
    j->pending_ = false;
  }
  if (j->rebuildQueued_) {
    rebuildJoints_.erase(std::remove(rebuildJoints_.begin(), rebuildJoints_.end(), j), rebuildJoints_.end());
    j->rebuildQueued_ = false;
  }
  releaseJoint(j);
}

void PhysicsWorld::releaseJoint(Joint2D* j) {
  if (j->joint_) {
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  auto forget = [j](Rigidbody2D* rb) {
    if (rb) rb->joints_.erase(std::remove(rb->joints_.begin(), rb->joints_.end(), j), rb->joints_.end());
  };
  forget(j->ownBody_);
  forget(j->connectedBody_);
  j->ownBody_ = nullptr;
  j->connectedBody_ = nullptr;
}

bool PhysicsWorld::buildJoint(Joint2D* j) {
  if (!j->isActiveAndEnabled()) return true;
  Rigidbody2D* own = j->object()->getComponent<Rigidbody2D>();
  if (!own || own->destroying_) return false;
  Rigidbody2D* conn = j->connected_.get();
  if (conn && conn->destroying_) conn = nullptr;
  if (j->connectedSet_ && !conn) return false;  // its body is gone: apart until another is given
  if (conn == own) {
    log::error("A joint on '" + j->object()->name + "' cannot connect its body to itself");
    return true;
  }
  ensureBody(own);
  if (conn && !conn->body_) {
    if (!conn->object()->activeInHierarchy()) return false;
    ensureBody(conn);
  }
  Transform& ot = own->transform();
  Vec2 worldOwn = flat(ot.transformPoint(Vec3(j->anchor_, 0.0f)));
  bool first = !j->joinedOnce_;
  // Auto-configured, the connected anchor is where the own anchor is now, worked out directly in
  // the connected body's frame (as Box2D would) and kept in its object's local space.
  bool configuring = j->autoAnchor_ && !j->anchorConfigured_;
  Vec2 configuredLocal(0.0f);
  if (configuring) {
    if (conn) {
      Transform& ct = conn->transform();
      configuredLocal = rotate(worldOwn - ct.position2(), -ct.angle() * kDeg2Rad);
      j->connectedAnchor_ = objectLocal(ct, configuredLocal);
    } else {
      j->connectedAnchor_ = worldOwn;
    }
    j->anchorConfigured_ = true;
  }
  Joint2D::Frame f{};
  f.own = own->body_;
  f.localOwn = bodyLocal(ot, j->anchor_);
  f.worldOwn = worldOwn;
  f.ownAngle = own->body_->GetAngle();
  f.ownWorldAngle = ot.angle() * kDeg2Rad;
  f.mirrored = ot.mirrored();
  f.firstJoin = first;
  if (conn) {
    Transform& ct = conn->transform();
    f.connected = conn->body_;
    f.localConnected = configuring ? configuredLocal : bodyLocal(ct, j->connectedAnchor_);
    f.worldConnected = flat(ct.transformPoint(Vec3(j->connectedAnchor_, 0.0f)));
    f.connectedAngle = conn->body_->GetAngle();
    f.connectedWorldAngle = ct.angle() * kDeg2Rad;
  } else {
    f.connected = ground_;
    f.localConnected = j->connectedAnchor_;
    f.worldConnected = j->connectedAnchor_;
  }
  j->joint_ = j->createJoint(*this, f);
  if (!j->joint_) return true;
  j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
  j->joinedOnce_ = true;
  j->ownBody_ = own;
  own->joints_.push_back(j);
  if (conn) {
    j->connectedBody_ = conn;
    conn->joints_.push_back(j);
  }
  return true;
}

void PhysicsWorld::processJoints() {
  for (Joint2D* j : rebuildJoints_) {
    j->rebuildQueued_ = false;
    if (!j->joint_) continue;
    releaseJoint(j);
    if (!buildJoint(j) && !j->pending_) {
      j->pending_ = true;
      waitingJoints_.push_back(j);
    }
  }
  rebuildJoints_.clear();
  for (size_t i = 0; i < pendingJoints_.size(); ++i) {
    Joint2D* j = pendingJoints_[i];
    if (!buildJoint(j)) {
      waitingJoints_.push_back(j);  // stays pending
    } else {
      j->pending_ = false;
    }
  }
  pendingJoints_.clear();
  // Joints waiting for a body try again when bodies came or went.
  if (!waitingJoints_.empty() && waitingEpoch_ != bodyEpoch_) {
    waitingEpoch_ = bodyEpoch_;
    std::vector<Joint2D*> waiting;
    waiting.swap(waitingJoints_);
    for (Joint2D* j : waiting) {
      if (buildJoint(j)) {
        j->pending_ = false;
      } else {
        waitingJoints_.push_back(j);
      }
    }
  }
}

// ---- the step ----

void PhysicsWorld::physicsStep(float dt) {
  ++stepNo_;
  flushColliders();
  syncBodies(dt, true);
  syncColliders();
  processJoints();
  if (beforeStep) beforeStep(*world_);
  inStep_ = true;
  world_->Step(dt, velocityIterations, positionIterations);
  inStep_ = false;
  peakContacts_ = std::max(peakContacts_, static_cast<size_t>(world_->GetContactCount()));
  resolveLimbo();
  writeBack();
  deliverEvents();
}

// ---- renewal ----

void PhysicsWorld::sceneUnloaded() {
  if (peakContacts_ >= renewAfterContacts) renew();
}

void PhysicsWorld::renew() {
  if (inStep_ || deliverDepth_ > 0) {
    log::warn("Physics: the world cannot be renewed during a step");
    return;
  }
  // Joints are rebuilt from their components the way a flip rebuilds them, which keeps the present
  // joint angles.
  std::vector<Joint2D*> joints;
  for (b2Joint* bj = world_->GetJointList(); bj; bj = bj->GetNext())
    if (auto* j = reinterpret_cast<Joint2D*>(bj->GetUserData().pointer)) joints.push_back(j);
  for (Joint2D* j : joints) releaseJoint(j);

  struct Kept {
    Rigidbody2D* rb;
    b2BodyDef def;
    bool awake;
  };
  std::vector<Kept> kept;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
    if (!rb) continue;  // the ground, or a static body a collider made for itself
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();  // the continuous angle: joints and turns count on it
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = true;
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    kept.push_back({rb, d, b->IsAwake()});
    rb->body_ = nullptr;
  }
  struct OwnBody {
    b2Vec2 position;
    float angle;
    bool enabled;
  };
  std::vector<OwnBody> own(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->ownsBody_) own[i] = {c->body_->GetPosition(), c->body_->GetAngle(), c->body_->IsEnabled()};
    c->fixtures_.clear();
    c->body_ = nullptr;
  }
  // Touching pairs lose their Box2D contacts with the old world; the new one finds those that
  // still touch right away, and the rest end in the next step, as after a shape rebuild.
  for (Pair& p : pairs_) {
    p.contacts = ContactList();
    p.count = 0;
    if (!p.limbo) {
      p.limbo = true;
      limbo_.push_back(p.key);
    }
  }

  b2World* old = world_.get();
  auto fresh = std::make_unique<b2World>(old->GetGravity());
  fresh->SetAllowSleeping(old->GetAllowSleeping());
  fresh->SetWarmStarting(old->GetWarmStarting());
  fresh->SetContinuousPhysics(old->GetContinuousPhysics());
  fresh->SetSubStepping(old->GetSubStepping());
  fresh->SetAutoClearForces(old->GetAutoClearForces());
  // Box2D tells no listener when a whole world goes.
  old->SetContactListener(nullptr);
  old->SetDestructionListener(nullptr);
  old->SetContactFilter(nullptr);
  world_ = std::move(fresh);
  hookUp();

  // Box2D lists bodies newest first: made again oldest first, they are solved in the same order.
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) k->rb->body_ = world_->CreateBody(&k->def);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->ownsBody_) {
      b2BodyDef d;
      d.type = b2_staticBody;
      d.position = own[i].position;
      d.angle = own[i].angle;
      d.enabled = own[i].enabled;
      c->body_ = world_->CreateBody(&d);
    } else {
      c->body_ = c->rigidbody_->body_;
    }
    buildFixtures(c);
  }
  for (Kept& k : kept) {
    k.rb->applyMass();
    // The mass moved the centre; the motion is the recorded one.
    k.rb->body_->SetLinearVelocity(k.def.linearVelocity);
    k.rb->body_->SetAngularVelocity(k.def.angularVelocity);
  }
  for (Joint2D* j : joints)
    if (!buildJoint(j) && !j->pending_) {
      j->pending_ = true;
      waitingJoints_.push_back(j);
    }
  // A step of no time only finds and updates contacts: the pairs that still touch get theirs back
  // now. Box2D updates no contact between sleeping and static bodies, so everything is awake for
  // it and the sleepers go back to sleep after.
  world_->Step(0.0f, 0, 0);
  for (Kept& k : kept)
    if (!k.awake) k.rb->body_->SetAwake(false);

  // Our own lists give back what the crowd made them hold.
  pairs_.shrink_to_fit();
  events_.shrink_to_fit();
  delivering_.shrink_to_fit();
  stays_.shrink_to_fit();
  FlatIndex index;
  for (size_t i = 0; i < pairs_.size(); ++i) index.assign(pairs_[i].key, static_cast<uint32_t>(i));
  pairIndex_ = std::move(index);
  peakContacts_ = 0;
  ++renewals_;
}

void PhysicsWorld::syncTransforms() {
  flushColliders();
  syncBodies(0, false);
  syncColliders();
}

void PhysicsWorld::syncBodies(float dt, bool fromStep) {
  for (Rigidbody2D* rb : bodies_) {
    int depth = 0;
    uint64_t s = stampAndDepth(rb->transform(), depth);
    bool moved = s != rb->syncedStamp_;
    if (depth != rb->depth_) {
      rb->depth_ = depth;
      orderDirty_ = true;
    }
    if (moved || rb->parentDirty_) recomputeParent(rb);
    if (moved || rb->followPending_) {
      teleport(rb);
      rb->syncedStamp_ = s;
      rb->followPending_ = false;
    }
    if (fromStep && rb->hasMoveRotation_) {
      rb->hasMoveRotation_ = false;
      b2Body* b = rb->body_;
      if (b->GetType() != b2_staticBody && dt > 0) {
        // Box2D damps the velocity before it moves the body: ask for that much more.
        float w = (rb->moveRotationTarget_ - b->GetAngle()) / dt;
        b->SetAngularVelocity(w * (1.0f + dt * b->GetAngularDamping()));
        b->SetAwake(true);
      }
    }
  }
}

void PhysicsWorld::teleport(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  Transform& t = rb->transform();
  Vec2 p = t.position2();
  float target = t.angle() * kDeg2Rad;
  if (!finite(p) || !std::isfinite(target)) {
    log::error("Rigidbody2D on '" + rb->object()->name + "' was moved to an invalid pose; ignored");
    return;
  }
  float cur = b->GetAngle();
  float a = cur + wrapPi(target - cur);  // the same turn on the body's continuous angle
  bool mirrored = t.mirrored();
  bool flipped = mirrored != rb->mirrored_;
  rb->mirrored_ = mirrored;
  if (flipped) {
    // The motion is mirrored the way the shapes are.
    Vec2 v = rotate(v2(b->GetLinearVelocity()), -cur);
    v.x = -v.x;
    b->SetLinearVelocity(b2v(rotate(v, a)));
    b->SetAngularVelocity(-b->GetAngularVelocity());
  }
  if (glm::length(p - v2(b->GetPosition())) > kPoseEps || std::fabs(a - cur) > kPoseEps) {
    b->SetTransform(b2v(p), a);
    b->SetAwake(true);
  }
  for (Collider* c : rb->colliders_)
    if (!toBodyFrame(c).near(c->toBody_, kFrameEps)) rebuild(c, true);
  if (flipped)
    for (Joint2D* j : rb->joints_)
      if (!j->rebuildQueued_) {
        j->rebuildQueued_ = true;
        rebuildJoints_.push_back(j);
      }
}

void PhysicsWorld::writeBack() {
  if (orderDirty_) {
    // By depth, keeping the present order among equals (each body's index is its place now): a
    // plain sort with that tie-break needs no buffer, which a stable sort would allocate.
    std::sort(bodies_.begin(), bodies_.end(), [](Rigidbody2D* x, Rigidbody2D* y) {
      return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->worldIndex_ < y->worldIndex_;
    });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = static_cast<int>(i);
    orderDirty_ = false;
  }
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    bool parentWrote = rb->parentBody_ && rb->parentBody_->writtenStep_ == stepNo_;
    b2BodyType type = b->GetType();
    bool moves = type == b2_dynamicBody ||
                 (type == b2_kinematicBody && (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0));
    if (moves && (b->IsAwake() || parentWrote)) {
      rb->transform().setWorldPoseFromPhysics(v2(b->GetPosition()), b->GetAngle() * kRad2Deg);
      rb->writtenStep_ = stepNo_;
    } else if (parentWrote) {
      rb->followPending_ = true;  // carried along by the body above: follow it next step
    }
  }
}

// ---- contacts ----

void PhysicsWorld::beginContact(b2Contact* k) {
  Collider* ca = colliderOf(k->GetFixtureA());
  Collider* cb = colliderOf(k->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  uint64_t key = pairKey(ca->id_, cb->id_);
  if (const uint32_t* at = pairIndex_.find(key)) {
    Pair& p = pairs_[*at];
    if (p.contacts.contains(k)) return;  // a capsule pair still touching (see Listener)
    ++p.count;
    p.contacts.push_back(k);
    p.limbo = false;  // a rebuilt shape touches again: the contact goes on
    return;
  }
  Pair p;
  p.a = ca->id_ < cb->id_ ? ca : cb;
  p.b = ca->id_ < cb->id_ ? cb : ca;
  p.key = key;
  p.count = 1;
  p.trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
  p.beganStep = inStep_ ? stepNo_ : 0;
  if (!p.trigger && k->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    Vec2 va = v2(p.a->body_->GetLinearVelocityFromWorldPoint(wm.points[0]));
    Vec2 vb = v2(p.b->body_->GetLinearVelocityFromWorldPoint(wm.points[0]));
    p.impactVelocity = vb - va;
  }
  p.contacts.push_back(k);
  pairIndex_.assign(key, static_cast<uint32_t>(pairs_.size()));
  pairs_.push_back(std::move(p));
  ++pairsEpoch_;
  queueEvent(pairs_.back(), true, !inStep_);
}

void PhysicsWorld::endContact(b2Contact* k) {
  Collider* ca = colliderOf(k->GetFixtureA());
  Collider* cb = colliderOf(k->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  const uint32_t* at = pairIndex_.find(pairKey(ca->id_, cb->id_));
  if (!at) return;
  size_t index = *at;
  Pair& p = pairs_[index];
  if (!p.contacts.erase(k)) return;
  if (--p.count > 0) return;
  if (ca->rebuilding_ || cb->rebuilding_) {
    p.limbo = true;
    limbo_.push_back(p.key);
    return;
  }
  queueEvent(p, false, !inStep_);
  erasePair(index);
}

void PhysicsWorld::erasePair(size_t index) {
  ++pairsEpoch_;
  pairIndex_.erase(pairs_[index].key);
  if (index + 1 != pairs_.size()) {
    pairs_[index] = std::move(pairs_.back());
    pairIndex_.assign(pairs_[index].key, static_cast<uint32_t>(index));
  }
  pairs_.pop_back();
}

void PhysicsWorld::queueEvent(const Pair& p, bool begin, bool prior) {
  events_.push_back(Event{begin, p.trigger, prior, Ref<Collider>(p.a), Ref<Collider>(p.b), p.key});
}

void PhysicsWorld::resolveLimbo() {
  for (uint64_t key : limbo_) {
    const uint32_t* at = pairIndex_.find(key);
    if (!at) continue;
    Pair& p = pairs_[*at];
    if (!p.limbo || p.count > 0) continue;
    queueEvent(p, false, false);
    erasePair(*at);
  }
  limbo_.clear();
}

void PhysicsWorld::endPairsOf(Collider* c) {
  if (limbo_.empty()) return;
  for (uint64_t key : limbo_) {
    const uint32_t* at = pairIndex_.find(key);
    if (!at) continue;
    Pair& p = pairs_[*at];
    if (!p.limbo || p.count > 0 || (p.a != c && p.b != c)) continue;
    queueEvent(p, false, !inStep_);
    erasePair(*at);
  }
}

void PhysicsWorld::deliverPendingFor(Collider* c) {
  std::vector<Event> mine;
  for (size_t i = 0; i < events_.size();) {
    if (events_[i].a.get() == c || events_[i].b.get() == c) {
      mine.push_back(std::move(events_[i]));
      events_.erase(events_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (const Event& e : mine) deliver(e);
}

void PhysicsWorld::deliverEvents() {
  delivering_.swap(events_);
  for (const Event& e : delivering_)
    if (!e.begin && e.prior) deliver(e);
  for (const Event& e : delivering_)
    if (e.begin) deliver(e);
  stays_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i)
    if (pairs_[i].count > 0 && pairs_[i].beganStep != stepNo_) stays_.emplace_back(static_cast<uint32_t>(i), pairs_[i].key);
  const uint64_t epoch = pairsEpoch_;
  for (auto [index, key] : stays_) {
    // Handlers may end or make pairs: then find each by its key.
    Pair* p = nullptr;
    if (pairsEpoch_ == epoch) {
      p = &pairs_[index];
    } else if (const uint32_t* at = pairIndex_.find(key)) {
      p = &pairs_[*at];
    }
    if (p && p->count > 0) deliverContact(p->a, p->b, p->trigger, p, Phase::Stay);
  }
  for (const Event& e : delivering_)
    if (!e.begin && !e.prior) deliver(e);
  delivering_.clear();
  destroyedLately_.clear();
}

void PhysicsWorld::deliver(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  const Pair* p = nullptr;
  if (e.begin) {
    const uint32_t* at = pairIndex_.find(e.key);
    if (at && pairs_[*at].count > 0) p = &pairs_[*at];
  }
  deliverContact(a, b, e.trigger, p, e.begin ? Phase::Begin : Phase::End);
}

void PhysicsWorld::deliverContact(Collider* a, Collider* b, bool trigger, const Pair* p, Phase phase) {
  // Components that do not handle a callback drop its bit at their first one (see Component), so
  // most stays cost a look at each party's components and nothing more.
  static constexpr unsigned kBits[2][3] = {
      {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit},
      {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit}};
  const unsigned bit = kBits[trigger ? 1 : 0][static_cast<int>(phase)];
  auto listens = [bit](const Collider* c) {
    for (const auto& comp : c->object()->components())
      if ((comp->wants() & bit) && comp->isAlive()) return true;
    return false;
  };
  const bool toA = listens(a), toB = listens(b);
  if (!toA && !toB) return;

  // A handler may destroy either party at once (destroyImmediate): its collider's destruction is
  // noted in destroyedLately_, and then neither is touched again.
  const size_t destroyedBefore = destroyedLately_.size();
  auto gone = [&] {
    for (size_t i = destroyedBefore; i < destroyedLately_.size(); ++i)
      if (destroyedLately_[i] == a || destroyedLately_[i] == b) return true;
    return false;
  };
  auto send = [&](Collider* self, auto&& call) {
    if (gone()) return;
    Object* o = self->object();
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* comp = o->components()[i].get();
      if ((comp->wants() & bit) && comp->isAlive()) call(comp);
      if (destroyedLately_.size() != destroyedBefore && gone()) return;
    }
  };
  if (trigger) {
    auto triggerCall = [phase](Collider* other) {
      return [phase, other](Component* comp) {
        if (phase == Phase::Begin) comp->onTriggerEnter(other);
        else if (phase == Phase::Stay) comp->onTriggerStay(other);
        else comp->onTriggerExit(other);
      };
    };
    if (toA) send(a, triggerCall(b));
    if (toB) send(b, triggerCall(a));
    return;
  }
  // Both sides' views are made before any handler runs: the pair may not outlive the first call.
  size_t slot = static_cast<size_t>(deliverDepth_) * 2;
  while (scratch_.size() < slot + 2) scratch_.push_back(std::make_unique<Collision>());
  Collision& ca = *scratch_[slot];
  Collision& cb = *scratch_[slot + 1];
  ca.contacts.clear();
  ca.normal = Vec2(0.0f);
  ca.relativeVelocity = Vec2(0.0f);
  if (p && phase != Phase::End) {
    bool haveNormal = false;
    p->contacts.forEach([&](b2Contact* k) {
      if (!k->IsTouching()) return;
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      int n = k->GetManifold()->pointCount;
      if (!haveNormal && n > 0) {
        // Box2D's normal points from fixture A to fixture B; a's view wants it pointing at a.
        Vec2 nrm = v2(wm.normal);
        ca.normal = colliderOf(k->GetFixtureA()) == a ? -nrm : nrm;
        haveNormal = true;
      }
      for (int i = 0; i < n; ++i) ca.contacts.push_back(v2(wm.points[i]));
    });
    if (phase == Phase::Begin) {
      ca.relativeVelocity = p->impactVelocity;
    } else if (!ca.contacts.empty() && a->body_ && b->body_) {
      b2Vec2 at = b2v(ca.contacts[0]);
      ca.relativeVelocity = v2(b->body_->GetLinearVelocityFromWorldPoint(at)) - v2(a->body_->GetLinearVelocityFromWorldPoint(at));
    }
  }
  ca.collider = b;
  ca.object = b->object();
  ca.rigidbody = b->attachedRigidbody();
  ca.ownCollider = a;
  cb.collider = a;
  cb.object = a->object();
  cb.rigidbody = a->attachedRigidbody();
  cb.ownCollider = b;
  cb.contacts = ca.contacts;
  cb.normal = -ca.normal;
  cb.relativeVelocity = -ca.relativeVelocity;
  auto collisionCall = [phase](const Collision& c) {
    return [phase, &c](Component* comp) {
      if (phase == Phase::Begin) comp->onCollisionEnter(c);
      else if (phase == Phase::Stay) comp->onCollisionStay(c);
      else comp->onCollisionExit(c);
    };
  };
  ++deliverDepth_;
  if (toA) send(a, collisionCall(ca));
  if (toB) send(b, collisionCall(cb));
  --deliverDepth_;
}

// ---- queries ----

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
      if (!c || f->IsSensor() || !(t > 0) || !(mask & layerBit(c->object()->layer()))) return -1.0f;
      // A start inside any piece of this collider (a capsule's box, say) means inside it.
      for (b2Fixture* piece : c->fixtures_)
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

void PhysicsWorld::solidsIn(Vec2 min, Vec2 max, LayerMask mask, std::vector<b2Fixture*>& out) {
  out.clear();
  flushColliders();
  if (!finite(min) || !finite(max)) return;
  struct Query : b2QueryCallback {
    LayerMask mask;
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = colliderOf(f);
      if (c && !f->IsSensor() && (mask & layerBit(c->object()->layer()))) out->push_back(f);
      return true;
    }
  } q;
  q.mask = mask;
  q.out = &out;
  b2AABB box;
  box.lowerBound = b2v(glm::min(min, max));
  box.upperBound = b2v(glm::max(min, max));
  world_->QueryAABB(&q, box);
}

bool PhysicsWorld::firstSolidHitAmong(const std::vector<b2Fixture*>& solids, Vec2 a, Vec2 b, RaycastHit2D& out) const {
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
  for (b2Fixture* f : solids) {
    // A fixture's box is its proxy's, which Box2D fattens: a cheap first test.
    if (!b2TestOverlap(seg, f->GetAABB(0))) continue;
    b2RayCastOutput o;
    if (!shapes::rayCast(*f, in, 0, o) || !(o.fraction > 0)) continue;
    // As firstSolidHit: a start inside any piece of this collider means inside it.
    Collider* c = colliderOf(f);
    bool inside = false;
    for (b2Fixture* piece : c->fixtures_) inside = inside || shapes::contains(*piece, in.p1);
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
      if (!c || c->queryMark_ == mark || !(mask & layerBit(c->object()->layer()))) return true;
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
        if (!c || c->queryMark_ == mark || !(mask & layerBit(c->object()->layer()))) return -1.0f;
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
      if (!c || c->queryMark_ == mark || !(mask & layerBit(c->object()->layer()))) return true;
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
