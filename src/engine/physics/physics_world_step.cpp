// One step, and the parts of it that bring bodies in line with their objects and back.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

void PhysicsWorld::physicsStep(float dt) {
  ++stepNo_;
  flushColliders();
  syncBodies(dt, true);
  syncColliders();
  processJoints();
  if (beforeStep) beforeStep(*this);
  inStep_ = true;
  world_->Step(dt, velocityIterations, positionIterations);
  inStep_ = false;
  peakContacts_ = std::max(peakContacts_, static_cast<size_t>(world_->GetContactCount()));
  resolveLimbo();
  writeBack();
  deliverEvents();
}

void PhysicsWorld::syncTransforms() {
  flushColliders();
  syncBodies(0, false);
  syncColliders();
}

void PhysicsWorld::syncBodies(float dt, bool fromStep) {
  for (Rigidbody2D* rb : bodies_) {
    // The transform's own watched stamp: no walk to the root for bodies nobody moved.
    uint64_t s = rb->transform().watchedMoveStamp();
    bool moved = s != rb->syncedStamp_;
    // Re-parenting is a move by code, so the place in the tree can only change with the stamp.
    if (moved && placeInTree(rb->transform(), rb->depth_, rb->rootOrder_)) orderDirty_ = true;
    if (moved || rb->parentDirty_) recomputeParent(rb);
    if (moved || rb->followPending_) {
      teleport(rb);
      rb->syncedStamp_ = s;
      rb->followPending_ = false;
    }
    if (fromStep && rb->hasMoveRotation_) {
      rb->hasMoveRotation_ = false;
      b2Body* b = b2(rb->body_);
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
  b2Body* b = b2(rb->body_);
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
    // By tree, then by depth, keeping the present order among equals (each body's index is its
    // place now): a plain sort with that tie-break needs no buffer, which a stable sort would
    // allocate.
    std::sort(bodies_.begin(), bodies_.end(), [](Rigidbody2D* x, Rigidbody2D* y) {
      if (x->rootOrder_ != y->rootOrder_) return x->rootOrder_ < y->rootOrder_;
      return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->worldIndex_ < y->worldIndex_;
    });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = static_cast<int>(i);
    orderDirty_ = false;
  }
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = b2(rb->body_);
    bool parentWrote = rb->parentBody_ && rb->parentBody_->writtenStep_ == stepNo_;
    b2BodyType type = b->GetType();
    bool moves = type == b2_dynamicBody ||
                 (type == b2_kinematicBody && (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0));
    if (moves && (b->IsAwake() || parentWrote)) {
      const b2Transform& xf = b->GetTransform();  // Box2D keeps the angle's cosine and sine
      rb->transform().setWorldPoseFromPhysics(v2(xf.p), b->GetAngle() * kRad2Deg, Vec2(xf.q.c, xf.q.s));
      rb->writtenStep_ = stepNo_;
    } else if (parentWrote) {
      rb->followPending_ = true;  // carried along by the body above: follow it next step
    }
  }
}

}  // namespace eng
