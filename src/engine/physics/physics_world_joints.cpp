// Joints in the world: built once both their bodies are there, rebuilt when a body is.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

// Turns Joint2D components into Box2D joints once the bodies they need exist, and takes them down
// again. queueJoint puts a joint in pendingJoints_; processJoints first remakes the queued
// rebuilds, then tries the pending ones, and keeps those for which buildJoint returns false in
// waitingJoints_ until bodyEpoch_ changes. pending_ covers both lists, so a joint is not queued
// twice, and removeJoint has to search them because they hold raw pointers.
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

// Leaves joinedOnce_ and anchorConfigured_ alone, so a rebuild keeps the connected anchor already
// worked out. Either body may be null here: a joint to the ground has no connected one.
void PhysicsWorld::releaseJoint(Joint2D* j) {
  if (j->joint_) {
    world_->DestroyJoint(b2(j->joint_));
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

// True means settled, whether built or given up, so the caller stops trying; false means a body is
// missing and the joint has to wait.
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
  // Box2D bodies have no scale, so it goes into the point: anchor (1, 0) on an unrotated object
  // scaled by 2 becomes (2, 0).
  f.localOwn = bodyLocal(ot, j->anchor_);
  f.worldOwn = worldOwn;
  f.ownAngle = b2(own->body_)->GetAngle();
  f.ownWorldAngle = ot.angle() * kDeg2Rad;
  f.mirrored = ot.mirrored();
  f.firstJoin = first;
  if (conn) {
    Transform& ct = conn->transform();
    f.connected = conn->body_;
    // A freshly configured point is used as computed: going through objectLocal and back could
    // lose precision, and objectLocal gives (0, 0) for an object scaled to almost nothing.
    f.localConnected = configuring ? configuredLocal : bodyLocal(ct, j->connectedAnchor_);
    f.worldConnected = flat(ct.transformPoint(Vec3(j->connectedAnchor_, 0.0f)));
    f.connectedAngle = b2(conn->body_)->GetAngle();
    f.connectedWorldAngle = ct.angle() * kDeg2Rad;
  } else {
    f.connected = ground_;
    f.localConnected = j->connectedAnchor_;
    f.worldConnected = j->connectedAnchor_;
  }
  j->joint_ = j->createJoint(*this, f);
  if (!j->joint_) return true;
  // Lets renew get from a Box2D joint back to its component.
  b2(j->joint_)->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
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
    // Noted before the retries, so a change of bodyEpoch_ during them brings another round on the
    // next call.
    waitingEpoch_ = bodyEpoch_;
    std::vector<Joint2D*> waiting;
    // Swapped out first, because joints that fail again are pushed onto waitingJoints_ inside the
    // loop.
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

}  // namespace eng
