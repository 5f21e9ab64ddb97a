#pragma once
// Walks the soldier on his 2D body, turns the aim pivot (arms and weapon) towards the aim, and
// mirrors the whole soldier when the aim crosses to the other side. The aim is the aim stick in
// control schemes 0 and 2 and the last touch on the touch field in scheme 1.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Camera;
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace game {

class FixedTouchField;
class PlayerInput;

class PlayerMovement : public eng::Component {
 public:
  float m_MaxSpeed = 10;
  float m_ReverseMaxSpeed = 5;
  bool m_AirControl = false;
  eng::Ref<eng::Camera> mainCam;
  eng::Vec3 mousePos{0, 0, 0};
  eng::Ref<FixedTouchField> Touchfield;
  int rotationOffset = 90;
  int rotationOffset_Left = 82;
  int rotationOffset_Right = 100;
  bool direction = true;
  float rotZ = 0;
  float difference_x = 0, difference_y = 0;
  eng::Ref<eng::Object> rotateObject;
  bool m_Grounded = false;
  eng::Ref<eng::Animator> m_Anim;
  eng::Ref<eng::Rigidbody2D> m_Rigidbody2D;
  eng::Vec3 difference{0, 0, 0};
  eng::Ref<PlayerInput> PI;
  // Declared for the scene; the soldier never jumps.
  float m_JumpForce = 400;
  uint32_t m_WhatIsGround = 0;
  eng::Ref<eng::Transform> m_GroundCheck;
  static constexpr float k_GroundedRadius = 0.2f;
  bool m_FacingRight = true;

  // The rest pose of the arms with the aim stick let go, degrees about z.
  static constexpr float kRestAngle = 78;

  void onCreate() override;
  void onStart() override;
  void update() override;

  void Move(float _move, bool _jump);
  void Flip();

 private:
  void aimWithStick();
  void aimWithTouch();
  void tellInputWhereTheShooterIs();
};

}  // namespace game
