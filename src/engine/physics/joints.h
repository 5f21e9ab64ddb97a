#pragma once
// Joints between the body on the joint's object (its own body) and a connected body, or a fixed
// point of the world when no body is connected. Disabling a joint releases the two bodies; enabling
// it again joins them where it joined them before.
//
// Anchors are points in each object's local space (scale and mirroring apply), so a mirrored body
// gets mirrored anchors. The connected anchor is worked out from the anchor as placed when the joint
// first joins, unless autoConfigureConnectedAnchor is off; with no connected body it is a world
// point.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_types.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  // Setting it turns autoConfigureConnectedAnchor off.
  void setConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);
  // Whether the two bodies still collide with each other.
  bool enableCollision() const { return collideConnected_; }
  void setEnableCollision(bool on);

  // The own body (the Rigidbody2D on this object).
  Rigidbody2D* attachedRigidbody() const;
  // True while the joint holds its bodies together in the world.
  bool isJoined() const { return joint_ != nullptr; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Where the joint acts, in each Box2D body's frame, and whether the own body is mirrored.
  struct Frame {
    BodyHandle* connected;  // body A
    BodyHandle* own;        // body B
    Vec2 localConnected;
    Vec2 localOwn;
    Vec2 worldConnected;
    Vec2 worldOwn;
    bool mirrored;
    float ownAngle;        // Box2D body angles (continuous), radians
    float connectedAngle;
    float ownWorldAngle;   // the transforms' world angles, radians
    float connectedWorldAngle;
    bool firstJoin;        // first join since the connected body was set
  };
  virtual JointHandle* createJoint(PhysicsWorld& world, const Frame& f) = 0;
  // Rebuilds the Box2D joint with the current settings (if joined).
  void settingsChanged();
  JointHandle* joint_ = nullptr;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend struct PhysicsIntrospection;
  PhysicsWorld& world();

  Ref<Rigidbody2D> connected_;
  bool connectedSet_ = false;  // a body was given (so its loss breaks the joint)
  Vec2 anchor_{0.0f};
  Vec2 connectedAnchor_{0.0f};
  bool autoAnchor_ = true;
  bool anchorConfigured_ = false;
  bool collideConnected_ = false;
  bool joinedOnce_ = false;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* ownBody_ = nullptr;       // bodies it is registered with
  Rigidbody2D* connectedBody_ = nullptr;
  bool pending_ = false;
  bool rebuildQueued_ = false;
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

struct JointMotor2D {
  float motorSpeed = 0;      // degrees per second
  float maxMotorTorque = 10000;
};

// The own body turns about the anchor relative to the connected one. The joint angle is the own
// body's angle minus the connected body's, minus the reference angle (as placed when first joined,
// unless set); limits and motor speed are in the same sense, and a mirrored body mirrors them.
class HingeJoint2D : public Joint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void setLimits(JointAngleLimits2D l);
  void setLimits(float minDeg, float maxDeg) { setLimits(JointAngleLimits2D{minDeg, maxDeg}); }
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D m);

  float referenceAngle() const { return referenceAngle_; }
  void setReferenceAngle(float degrees);
  // Degrees, in the sense of the limits (mirroring undone); 0 when not joined.
  float jointAngle() const;
  float jointSpeed() const;

 protected:
  JointHandle* createJoint(PhysicsWorld& world, const Frame& f) override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  float referenceAngle_ = 0;  // degrees, unmirrored sense
  bool explicitReference_ = false;
  bool mirroredNow_ = false;
};

// Keeps the two anchors at a distance (or at most that distance). Its connected anchor is set, not
// worked out (the connected body's origin unless given).
class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() { setAutoConfigureConnectedAnchor(false); }
  float distance() const { return distance_; }
  void setDistance(float d);
  // Takes the distance between the anchors as placed when first joined.
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on);
  // Only a maximum: the anchors may come closer (a rope).
  bool maxDistanceOnly() const { return maxOnly_; }
  void setMaxDistanceOnly(bool on);

 protected:
  JointHandle* createJoint(PhysicsWorld& world, const Frame& f) override;

 private:
  float distance_ = 1.0f;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

}  // namespace eng
