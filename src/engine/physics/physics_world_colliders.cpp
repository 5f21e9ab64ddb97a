// Colliders in the world: their fixtures, built in the frame of the body they ride on, rebuilt when
// their shape, material or filter changes.
#include <bit>

#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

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
    c->body_ = handleOf(world_->CreateBody(&d));
    c->rigidbody_ = nullptr;
    c->ownsBody_ = true;
  }
  c->layer_ = c->object()->layer();
  c->layerBitNow_ = layerBit(c->layer_);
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
    if (b2(c->body_)->GetType() != b2_staticBody) b2(c->body_)->SetAwake(true);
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

void PhysicsWorld::shapesOf(Collider* c, std::vector<BuiltShape>& out) {
  out.clear();
  pieces_.clear();
  c->shapePieces(pieces_);
  const geom::Affine2 a = toBodyFrame(c);
  c->toBody_ = a;
  const float larger = std::max(glm::length(a.c0), glm::length(a.c1));
  // A radius measured along its axis, or by the larger scale.
  auto radiusOf = [&](const ShapePiece& piece) {
    float k = larger;
    if (glm::length(piece.radiusAxis) > 0) k = glm::length(a.applyDir(glm::normalize(piece.radiusAxis)));
    return std::fabs(piece.radius) * k;
  };
  auto next = [&](b2Shape::Type type) -> BuiltShape& {
    out.emplace_back();
    out.back().type = type;
    return out.back();
  };
  std::vector<Vec2>& pts = pointScratch_;
  for (const ShapePiece& piece : pieces_) {
    switch (piece.kind) {
      case ShapePiece::Kind::Circle: {
        b2CircleShape s;
        s.m_p = b2v(a.apply(piece.center));
        s.m_radius = radiusOf(piece);
        if (!(s.m_radius > 0.5f * kWeld) || !finite(v2(s.m_p)) || !std::isfinite(s.m_radius)) continue;
        next(b2Shape::e_circle).circle = s;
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
          b2PolygonShape& s = next(b2Shape::e_polygon).polygon;
          s.Set(v, static_cast<int32>(part.size()));
          if (piece.radius > 0) s.m_radius = std::max(b2_polygonRadius, radiusOf(piece));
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
          next(b2Shape::e_edge).edge.SetTwoSided(b2v(p), b2v(q));
        }
        break;
      }
    }
  }
}

void PhysicsWorld::indexSolid(Collider* c) {
  const bool solid = !c->trigger_ && !c->fixtures_.empty() && c->layerBitNow_ != 0;
  solidIndex_.place(c, c->id_, solid ? std::countr_zero(c->layerBitNow_) : -1);
}

void PhysicsWorld::createFixtures(Collider* c, const std::vector<BuiltShape>& shapes) {
  b2FixtureDef fd;
  fd.friction = c->material_.friction;
  fd.restitution = c->material_.bounciness;
  fd.density = 0;  // mass comes from the body (Rigidbody2D::applyMass)
  fd.isSensor = c->trigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  for (const BuiltShape& s : shapes) {
    fd.shape = &s.shape();
    c->fixtures_.push_back(handleOf(b2(c->body_)->CreateFixture(&fd)));
  }
  indexSolid(c);
}

void PhysicsWorld::buildFixtures(Collider* c) {
  shapesOf(c, built_);
  createFixtures(c, built_);
}

void PhysicsWorld::destroyFixtures(Collider* c, bool rebuilding) {
  c->rebuilding_ = rebuilding;
  for (b2Fixture* f : b2(c->fixtures_)) b2(c->body_)->DestroyFixture(f);
  c->fixtures_.clear();
  c->proxies_.clear();
  c->rebuilding_ = false;
}

namespace {
// The broad-phase proxy of one child of a fixture, found by its box (Box2D keeps fixtures' proxies
// to itself, but its broad phase hands them out).
struct ProxyOf {
  const b2BroadPhase* bp;
  const b2Fixture* fixture;
  int32 child;
  b2FixtureProxy* found = nullptr;
  bool QueryCallback(int32 id) {
    auto* p = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
    if (p && p->fixture == fixture && p->childIndex == child) {
      found = p;
      return false;
    }
    return true;
  }
};
}  // namespace

void PhysicsWorld::refitProxies(Collider* c) {
  // Box2D refits a fixture's proxy to its shape only as its body moves. The proxies are moved here
  // as the body's step would move them, and the body is left alone: placing it anew would round its
  // centre again.
  if (!b2(c->body_)->IsEnabled()) return;  // no proxies: made from the shapes when it is switched on
  b2BroadPhase& bp = const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase;
  if (c->proxies_.size() != c->fixtures_.size()) {
    // Found once: a walk of the tree round each fixture (its records stay where they are while it
    // lives, only their ids change as its body is switched off and on).
    c->proxies_.clear();
    for (b2Fixture* f : b2(c->fixtures_)) {
      ProxyOf q{&bp, f, 0};
      bp.Query(&q, f->GetAABB(0));
      if (!q.found) {
        c->proxies_.clear();
        return;
      }
      c->proxies_.push_back(handleOf(q.found));
    }
  }
  const b2Transform& xf = b2(c->body_)->GetTransform();
  bool moved = false;
  for (size_t i = 0; i < c->fixtures_.size(); ++i) {
    b2FixtureProxy* p = b2(c->proxies_[i]);
    if (p->proxyId == b2BroadPhase::e_nullProxy) continue;
    b2AABB box;
    b2(c->fixtures_[i])->GetShape()->ComputeAABB(&box, xf, 0);
    p->aabb = box;
    const b2AABB fat = bp.GetFatAABB(p->proxyId);
    bp.MoveProxy(p->proxyId, box, b2Vec2_zero);
    const b2AABB& now = bp.GetFatAABB(p->proxyId);
    moved = moved || !(now.lowerBound == fat.lowerBound && now.upperBound == fat.upperBound);
  }
  // A proxy moved in the tree waits for new pairs. Box2D looks for them as a step starts only after
  // a body was placed or a fixture made: placing the ground body (no shapes, at the origin) where it
  // is asks for that and changes nothing else.
  if (moved) {
    b2Body* g = b2(ground_);
    g->SetTransform(g->GetPosition(), g->GetAngle());
  }
}

void PhysicsWorld::rebuild(Collider* c, bool keepContacts) {
  if (c->worldIndex_ < 0) return;
  // A mirrored shape starts its contacts afresh: what they carried (the impulses of the points
  // they had, by the corners that made them) belongs to the shape as it was.
  const bool wasMirrored = c->toBody_.det() < 0;
  shapesOf(c, built_);
  const bool flipped = wasMirrored != (c->toBody_.det() < 0);
  bool same = keepContacts && !flipped && built_.size() == c->fixtures_.size();
  for (size_t i = 0; same && i < built_.size(); ++i) same = b2(c->fixtures_[i])->GetType() == built_[i].type;
  if (same) {
    // The same kinds of shape as before (a shape that rides on a moving hand, a resized box):
    // written into the fixtures it has. A new fixture would be a new proxy, which the
    // broad phase pairs afresh with everything around it, and destroying one walks every contact
    // of its body (a soldier in a crowd holds hundreds); kept, its contacts and their warm starts
    // carry on.
    for (size_t i = 0; i < built_.size(); ++i) {
      b2Shape* to = b2(c->fixtures_[i])->GetShape();
      switch (built_[i].type) {
        case b2Shape::e_circle: *static_cast<b2CircleShape*>(to) = built_[i].circle; break;
        case b2Shape::e_polygon: *static_cast<b2PolygonShape*>(to) = built_[i].polygon; break;
        default: *static_cast<b2EdgeShape*>(to) = built_[i].edge; break;
      }
    }
    refitProxies(c);
  } else {
    destroyFixtures(c, keepContacts);
    createFixtures(c, built_);
  }
  if (c->rigidbody_) c->rigidbody_->applyMass();
}

void PhysicsWorld::materialChanged(Collider* c) {
  for (b2Fixture* f : b2(c->fixtures_)) {
    f->SetFriction(c->material_.friction);
    f->SetRestitution(c->material_.bounciness);
  }
  if (!c->body_) return;
  for (b2ContactEdge* e = b2(c->body_)->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (colliderOf(k->GetFixtureA()) == c || colliderOf(k->GetFixtureB()) == c) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

void PhysicsWorld::removeCollider(Collider* c) {
  solidIndex_.remove(c->id_);
  if (c->pending_) {
    pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), c), pendingColliders_.end());
    c->pending_ = false;
  }
  if (c->worldIndex_ < 0) return;
  destroyFixtures(c, false);
  if (c->ownsBody_) {
    world_->DestroyBody(b2(c->body_));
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
  // A layer set since the last step (layerBitNow_ follows the object's layer at once).
  for (Collider* c : colliders_) {
    if (c->layerBitNow_ == layerBit(c->layer_)) continue;
    c->layer_ = c->object()->layer();
    refilter(c);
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
      float cur = b2(c->body_)->GetAngle();
      float a = cur + wrapPi(target - cur);
      if (finite(p) && std::isfinite(a) &&
          (glm::length(p - v2(b2(c->body_)->GetPosition())) > kPoseEps || std::fabs(a - cur) > kPoseEps))
        b2(c->body_)->SetTransform(b2v(p), a);
    }
    if (!toBodyFrame(c).near(c->toBody_, kFrameEps)) rebuild(c, true);
  }
  for (Collider* c : moving) {
    removeCollider(c);
    queueCollider(c);
  }
  if (!moving.empty()) flushColliders();
}

}  // namespace eng
