/*
 * Keeps a body's settings on the component and passes them on to a Box2D body while there is one.
 * A null body_ is the usual switch: settings are stored first and then forwarded, readers fall
 * back to the stored value or the transform, and forces are dropped. The enable, disable and
 * destroy hooks hand the component to PhysicsWorld, which keeps body_ and the index behind
 * inWorld. Callers speak degrees, Box2D radians, so angles are converted where the two meet.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rounded_shapes.h"

namespace eng {
namespace {
b2Vec2 b2v(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 v2(const b2Vec2& v) { return Vec2(v.x, v.y); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

PhysicsWorld& Rigidbody2D::world() {
  if (!world_) world_ = &object()->engine().subsystem<PhysicsWorld>();
  return *world_;
}

void Rigidbody2D::onEnable() { world().addBody(this); }
void Rigidbody2D::onDisable() {
  world().removeBody(this);
  // Switched off on a live object: its colliders ride on the body above (a weapon carried by the
  // soldier touches what his body touches, kinematic walkers too).
  if (!destroying_ && object()->activeInHierarchy()) world().lendColliders(this);
}
void Rigidbody2D::onDestroy() { world().destroyBody(this); }

bool Rigidbody2D::inWorld() const { return worldIndex_ >= 0; }

void Rigidbody2D::setBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (body_) world().setBodyType(this);
}

void Rigidbody2D::setSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  // On a disabled component or inactive object only the flag changes; the world hears of the body
  // from onEnable.
  if (!isActiveAndEnabled()) return;
  if (on) {
    world().addBody(this);
  } else {
    world().removeBody(this);
  }
}

// Measures the solid fixtures at density 1, then scales the result to mass_. A 2 by 1 box centred
// at (1, 0) gives m = 2 and inertia 2.83 about the body's origin, 0.83 about its centre; with
// mass_ = 6 that becomes 0.83 * 3 + 6 * 1 = 8.5.
void Rigidbody2D::applyMass() {
  if (!body_ || b2(body_)->GetType() != b2_dynamicBody) return;
  // The shapes place the centre of mass and spread the inertia; the mass itself is ours.
  float m = 0, inertia = 0;
  b2Vec2 center(0, 0);
  for (b2Fixture* f = b2(body_)->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    shapes::computeMass(*f->GetShape(), 1.0f, md);
    m += md.mass;
    center += md.mass * md.center;
    inertia += md.I;
  }
  b2MassData data;
  data.mass = mass_;
  if (m > 0) {
    center *= 1.0f / m;
    // Box2D states inertia about the body's origin, but only the part about the centre of mass
    // scales with the shape. The offset term is taken out here and put back with the real mass
    // below.
    float aboutCenter = inertia - m * b2Dot(center, center);
    data.center = center;
    data.I = aboutCenter * (mass_ / m) + mass_ * b2Dot(center, center);
  } else {
    // No solid shape: turn like a unit square.
    data.center.SetZero();
    // A square of side 1 has m * (1 + 1) / 12, so a mass of 3 gives 0.5.
    data.I = mass_ / 6.0f;
  }
  b2(body_)->SetMassData(&data);
}

void Rigidbody2D::setMass(float mass) {
  // Written as a negated test so that NaN is refused too.
  if (!(mass > 0) || !std::isfinite(mass)) {
    log::warn("Rigidbody2D: mass must be positive");
    return;
  }
  mass_ = mass;
  applyMass();
}

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  b2Vec2 c = b2(body_)->GetLocalCenter();
  // GetInertia is about the body's origin; taking off m * c^2 moves it to the centre of mass.
  return b2(body_)->GetInertia() - b2(body_)->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? v2(b2(body_)->GetWorldCenter()) : transform().position2();
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    b2(body_)->SetGravityScale(s);
    // A sleeping body is not integrated and would hang where it is under the new gravity.
    b2(body_)->SetAwake(true);
  }
}

void Rigidbody2D::setLinearDamping(float d) {
  linearDamping_ = d;
  if (body_) b2(body_)->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDamping(float d) {
  angularDamping_ = d;
  if (body_) b2(body_)->SetAngularDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool on) {
  fixedRotation_ = on;
  if (body_) {
    b2(body_)->SetFixedRotation(on);
    // SetFixedRotation makes Box2D recompute the mass from the fixtures' densities, which
    // overwrites ours.
    applyMass();
  }
}

void Rigidbody2D::setContinuous(bool on) {
  bullet_ = on;
  if (body_) b2(body_)->SetBullet(on);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? v2(b2(body_)->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
  if (!finite(v)) return;
  velocity_ = v;
  if (body_) b2(body_)->SetLinearVelocity(b2v(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? b2(body_)->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float w) {
  if (!std::isfinite(w)) return;
  angularVelocity_ = w;
  if (body_) b2(body_)->SetAngularVelocity(w * kDeg2Rad);
}

Vec2 Rigidbody2D::pointVelocity(Vec2 p) const {
  // Without a body the spin is left out, so every point gets the same velocity.
  return body_ ? v2(b2(body_)->GetLinearVelocityFromWorldPoint(b2v(p))) : velocity_;
}

Vec2 Rigidbody2D::position() const { return body_ ? v2(b2(body_)->GetPosition()) : transform().position2(); }

float Rigidbody2D::rotation() const { return body_ ? b2(body_)->GetAngle() * kRad2Deg : transform().angle(); }

void Rigidbody2D::setPosition(Vec2 p) {
  if (!finite(p)) return;
  if (!body_) {
    transform().setPosition(p);
    return;
  }
  b2(body_)->SetTransform(b2v(p), b2(body_)->GetAngle());
  // SetTransform does not wake a body: one asleep on a support would stay in the air after being
  // moved off it.
  b2(body_)->SetAwake(true);
  transform().setWorldPoseFromPhysics(p, rotation());
}

void Rigidbody2D::setRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (!body_) {
    transform().setAngle(degrees);
    return;
  }
  // The nearest equal angle keeps the joints on this body from seeing a whole turn.
  float cur = b2(body_)->GetAngle();
  // With the body at 350 degrees and 10 asked for, the remainder of -340 by 360 is 20, so the body
  // goes to 370. The object is given the plain 10, while rotation() then reads 370.
  float a = cur + std::remainder(degrees * kDeg2Rad - cur, 2.0f * kPi);
  b2(body_)->SetTransform(b2(body_)->GetPosition(), a);
  b2(body_)->SetAwake(true);
  transform().setWorldPoseFromPhysics(position(), degrees);
}

void Rigidbody2D::moveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  // Only notes the wish; syncBodies turns it into an angular velocity in the next physicsStep and
  // clears the flag. The target is taken on the continuous angle: from 350 degrees, 370 turns 20
  // forward and 10 turns 340 back.
  hasMoveRotation_ = true;
  moveRotationTarget_ = degrees * kDeg2Rad;
}

void Rigidbody2D::addForce(Vec2 f, ForceMode mode) {
  if (!body_ || !finite(f)) return;
  // A force acts over the coming step, an impulse changes the velocity at once. Both wake the
  // body.
  if (mode == ForceMode::Force) {
    b2(body_)->ApplyForceToCenter(b2v(f), true);
  } else {
    b2(body_)->ApplyLinearImpulseToCenter(b2v(f), true);
  }
}

void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode mode) {
  if (!body_ || !finite(f) || !finite(p)) return;
  if (mode == ForceMode::Force) {
    b2(body_)->ApplyForce(b2v(f), b2v(p), true);
  } else {
    b2(body_)->ApplyLinearImpulse(b2v(f), b2v(p), true);
  }
}

void Rigidbody2D::addTorque(float t, ForceMode mode) {
  if (!body_ || !std::isfinite(t)) return;
  if (mode == ForceMode::Force) {
    b2(body_)->ApplyTorque(t, true);
  } else {
    b2(body_)->ApplyAngularImpulse(t, true);
  }
}

bool Rigidbody2D::isAwake() const { return body_ && b2(body_)->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (body_) b2(body_)->SetAwake(true);
}

void Rigidbody2D::sleep() {
  // Box2D also zeroes the velocities and pending forces when it puts a body to sleep, so wakeUp
  // does not resume the motion.
  if (body_) b2(body_)->SetAwake(false);
}

}  // namespace eng
