#pragma once
// A 2D body. It owns a Box2D body while its object is active; colliders on its object and on
// descendants without a body of their own make up its shape.
//
// Pose: a dynamic body drives its object's world pose after each step (the body angle is the world
// rotation's z angle). Moving the object or an ancestor by code teleports the body before the next
// step; kinematic and static bodies follow their transform, also when a body above them moved it.
// Mass is set, not derived: the colliders only place the centre of mass and spread the inertia.
// Angles are degrees and angular velocities degrees per second; torques and angular impulses are
// in SI units (N m, N m s).
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Collider;
class Joint2D;
class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(BodyType type) : type_(type) {}
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  // Kinematic, or dynamic again.
  void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  // Takes part in the simulation (with the component enabled and the object active).
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  float mass() const { return mass_; }
  void setMass(float mass);
  float inertia() const;  // kg m^2 about the centre of mass
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float d);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float d);
  bool freezeRotation() const { return fixedRotation_; }
  void setFreezeRotation(bool on);
  // Continuous collision against other moving bodies (for fast, small bodies).
  bool continuous() const { return bullet_; }
  void setContinuous(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  Vec2 pointVelocity(Vec2 worldPoint) const;

  Vec2 position() const;
  float rotation() const;  // continuous: not wrapped to a range
  // Teleports the body and its object.
  void setPosition(Vec2 p);
  void setRotation(float degrees);

  // Reaches the angle during the next step (turning, not teleporting).
  void moveRotation(float degrees);

  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(float torque, ForceMode mode = ForceMode::Force);
  void addAngularImpulse(float impulse) { addTorque(impulse, ForceMode::Impulse); }

  bool isAwake() const;
  void wakeUp();
  void sleep();

  // True while the body is in the simulation.
  bool inWorld() const;
  const std::vector<Collider*>& attachedColliders() const { return colliders_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Joint2D;
  PhysicsWorld& world();
  void applyMass();

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool simulated_ = true;
  Vec2 velocity_{0.0f};          // used until the Box2D body exists
  float angularVelocity_ = 0;    // degrees per second, likewise

  // World state, kept by PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  BodyHandle* body_ = nullptr;
  std::vector<Collider*> colliders_;
  std::vector<Joint2D*> joints_;  // as own or connected body
  Rigidbody2D* parentBody_ = nullptr;  // nearest body above in the world
  uint64_t syncedStamp_ = 0;
  uint64_t writtenStep_ = 0;
  int depth_ = 0;
  uint64_t rootOrder_ = 0;  // creation order of the root of its tree
  int worldIndex_ = -1;  // in PhysicsWorld::bodies_
  bool mirrored_ = false;
  bool parentDirty_ = true;
  bool destroying_ = false;
  bool followPending_ = false;
  bool hasMoveRotation_ = false;
  float moveRotationTarget_ = 0;  // radians
};

}  // namespace eng
