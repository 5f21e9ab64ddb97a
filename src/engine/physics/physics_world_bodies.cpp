// Rigidbodies in the world: their Box2D bodies, their order (parents before children) and the
// colliders a body carries or lends to the body above it.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

BodyHandle* PhysicsWorld::ensureBody(Rigidbody2D* rb) {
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
  rb->body_ = handleOf(world_->CreateBody(&d));
  rb->syncedStamp_ = t.moveStampToRoot();
  placeInTree(t, rb->depth_, rb->rootOrder_);
  rb->mirrored_ = t.mirrored();
  rb->parentDirty_ = true;
  rb->applyMass();
  return rb->body_;
}

void PhysicsWorld::addBody(Rigidbody2D* rb) {
  ensureBody(rb);
  if (!rb->simulated_) return;
  b2(rb->body_)->SetEnabled(true);
  if (rb->worldIndex_ < 0) {
    rb->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    rb->transform().watchMoves();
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
  if (rb->body_) b2(rb->body_)->SetEnabled(false);
  rb->hasMoveRotation_ = false;
  if (rb->worldIndex_ < 0) return;
  size_t i = static_cast<size_t>(rb->worldIndex_);
  bodies_[i] = bodies_.back();
  bodies_[i]->worldIndex_ = static_cast<int>(i);
  bodies_.pop_back();
  rb->worldIndex_ = -1;
  rb->transform().unwatchMoves();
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
    world_->DestroyBody(b2(rb->body_));
    rb->body_ = nullptr;
  }
}

void PhysicsWorld::setBodyType(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Contacts Box2D drops here come back in the next step if the pair still touches.
  for (Collider* c : rb->colliders_) c->rebuilding_ = true;
  b2(rb->body_)->SetType(b2type(rb->type_));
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

}  // namespace eng
