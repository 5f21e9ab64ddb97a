/*
 * Stores joint settings and turns them into Box2D joints. Enabling queues a joint with the
 * PhysicsWorld, and createJoint builds it from a Frame, the connected body as A and the own body
 * as B. Settings that a live Box2D joint can take are passed on while joint_ is set; the others go
 * through settingsChanged, which removes and requeues the joint. Hinge angles are stored
 * unmirrored and change sign on the way to and from Box2D.
 */
#include "engine/physics/joints.h"

#include <cmath>
#include <utility>

#include "engine/core/object.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {
b2Vec2 b2v(Vec2 v) { return b2Vec2(v.x, v.y); }
// The result lies in -pi..pi: 350 degrees becomes -10.
float wrapPi(float a) { return std::remainder(a, 2.0f * kPi); }

// Limits in Box2D's sense (radians, ordered); a mirrored body turns the other way.
std::pair<float, float> box2dLimits(JointAngleLimits2D l, bool mirrored) {
  float lo = std::min(l.min, l.max) * kDeg2Rad, hi = std::max(l.min, l.max) * kDeg2Rad;
  // Negating swaps the ends, which keeps the lower limit first: 30 and -10 are ordered to -10..30,
  // mirrored to -30..10.
  if (mirrored) return {-hi, -lo};
  return {lo, hi};
}
}  // namespace

Joint2D::~Joint2D() = default;

PhysicsWorld& Joint2D::world() {
  if (!world_) world_ = &object()->engine().subsystem<PhysicsWorld>();
  return *world_;
}

void Joint2D::onEnable() { world().queueJoint(this); }
void Joint2D::onDisable() { world().removeJoint(this); }
void Joint2D::onDestroy() { world().removeJoint(this); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return object() ? object()->getComponent<Rigidbody2D>() : nullptr; }

void Joint2D::settingsChanged() {
  // DistanceJoint2D's constructor gets here before the joint has a world, so world_ is tested
  // first; the settings then wait for createJoint.
  if (!world_ || !isActiveAndEnabled()) return;
  world_->removeJoint(this);
  world_->queueJoint(this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  // Passing null while connected_ reads null but connectedSet_ is true still counts as a change:
  // from a lost body to none.
  if (body == connected_.get() && connectedSet_ == (body != nullptr)) return;
  connected_ = body;
  connectedSet_ = body != nullptr;
  joinedOnce_ = false;  // anchors and angles are taken afresh against the new body
  anchorConfigured_ = false;
  settingsChanged();
}

void Joint2D::setAnchor(Vec2 a) {
  anchor_ = a;
  anchorConfigured_ = false;
  settingsChanged();
}

void Joint2D::setConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  anchorConfigured_ = true;
  autoAnchor_ = false;
  settingsChanged();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoAnchor_ = on;
  if (on) anchorConfigured_ = false;
  settingsChanged();
}

void Joint2D::setEnableCollision(bool on) {
  if (on == collideConnected_) return;
  collideConnected_ = on;
  settingsChanged();
}

// ---- hinge ----

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(b2(joint_))) j->EnableLimit(on);
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
  limits_ = l;
  if (auto* j = static_cast<b2RevoluteJoint*>(b2(joint_))) {
    auto [lo, hi] = box2dLimits(l, mirroredNow_);
    j->SetLimits(lo, hi);
  }
}

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(b2(joint_))) j->EnableMotor(on);
}

void HingeJoint2D::setMotor(JointMotor2D m) {
  motor_ = m;
  if (auto* j = static_cast<b2RevoluteJoint*>(b2(joint_))) {
    j->SetMotorSpeed((mirroredNow_ ? -1.0f : 1.0f) * m.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::fabs(m.maxMotorTorque));
  }
}

void HingeJoint2D::setReferenceAngle(float degrees) {
  referenceAngle_ = degrees;
  // Nothing clears this flag, so a first join with another body keeps the given angle too.
  explicitReference_ = true;
  settingsChanged();
}

float HingeJoint2D::jointAngle() const {
  if (!joint_) return 0;
  float a = static_cast<b2RevoluteJoint*>(b2(joint_))->GetJointAngle() * kRad2Deg;
  return mirroredNow_ ? -a : a;
}

float HingeJoint2D::jointSpeed() const {
  if (!joint_) return 0;
  float w = static_cast<b2RevoluteJoint*>(b2(joint_))->GetJointSpeed() * kRad2Deg;
  return mirroredNow_ ? -w : w;
}

JointHandle* HingeJoint2D::createJoint(PhysicsWorld& world, const Frame& f) {
  float sign = f.mirrored ? -1.0f : 1.0f;
  // Later joins keep the stored reference, so limits still count from the first pose. A mirrored
  // body placed at 20 degrees stores -20, and ref below turns that back into 20.
  if (f.firstJoin && !explicitReference_) {
    // As placed: the joint angle is zero now.
    referenceAngle_ = sign * wrapPi(f.ownWorldAngle - f.connectedWorldAngle) * kRad2Deg;
  }
  auto [lo, hi] = box2dLimits(limits_, f.mirrored);
  // The joint angle in Box2D's sense as the poses stand, on the branch the limits expect: the
  // bodies' continuous angles may be whole turns away from the transforms' angles.
  float ref = sign * referenceAngle_ * kDeg2Rad;
  float angle = wrapPi(f.ownWorldAngle - f.connectedWorldAngle - ref);
  // Adds the whole turns that bring the angle nearest the middle of the limits: with 170..190 and
  // an angle of -175, round(355 / 360) is 1 and the angle becomes 185.
  if (useLimits_) angle += 2.0f * kPi * std::round(((lo + hi) * 0.5f - angle) / (2.0f * kPi));
  b2RevoluteJointDef d;
  d.bodyA = b2(f.connected);
  d.bodyB = b2(f.own);
  d.localAnchorA = b2v(f.localConnected);
  d.localAnchorB = b2v(f.localOwn);
  // Box2D takes B's angle minus A's minus this as the joint angle, so the joint starts at `angle`
  // whatever turns the bodies have made: 730 and 0 with an angle of 10 give 720.
  d.referenceAngle = f.ownAngle - f.connectedAngle - angle;
  d.enableLimit = useLimits_;
  d.lowerAngle = lo;
  d.upperAngle = hi;
  d.enableMotor = useMotor_;
  d.motorSpeed = sign * motor_.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = std::fabs(motor_.maxMotorTorque);
  d.collideConnected = enableCollision();
  // The live setters and the angle getters need the sense this joint was built in.
  mirroredNow_ = f.mirrored;
  return handleOf(box2d(world).CreateJoint(&d));
}

// ---- distance ----

void DistanceJoint2D::setDistance(float d) {
  distance_ = std::fabs(d);
  autoDistance_ = false;
  if (auto* j = static_cast<b2DistanceJoint*>(b2(joint_))) {
    float len = std::max(distance_, b2_linearSlop);
    j->SetLength(len);
    j->SetMaxLength(len);
    j->SetMinLength(maxOnly_ ? b2_linearSlop : len);
  }
}

void DistanceJoint2D::setAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  settingsChanged();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  if (auto* j = static_cast<b2DistanceJoint*>(b2(joint_))) j->SetMinLength(on ? b2_linearSlop : j->GetLength());
}

JointHandle* DistanceJoint2D::createJoint(PhysicsWorld& world, const Frame& f) {
  // Later joins keep the stored distance, even if the bodies have drifted apart meanwhile.
  if (f.firstJoin && autoDistance_) distance_ = glm::length(f.worldOwn - f.worldConnected);
  // Anchors at one point would give a length of zero, so b2_linearSlop is the least. Equal minimum
  // and maximum make a rigid rod; with maxOnly_ the anchors may come closer.
  float len = std::max(distance_, b2_linearSlop);
  b2DistanceJointDef d;
  d.bodyA = b2(f.connected);
  d.bodyB = b2(f.own);
  d.localAnchorA = b2v(f.localConnected);
  d.localAnchorB = b2v(f.localOwn);
  d.length = len;
  d.maxLength = len;
  d.minLength = maxOnly_ ? b2_linearSlop : len;
  d.collideConnected = enableCollision();
  return handleOf(box2d(world).CreateJoint(&d));
}

}  // namespace eng
