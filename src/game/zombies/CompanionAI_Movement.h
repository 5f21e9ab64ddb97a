#pragma once
// The companion's ground check, aim and facing: every frame it picks the nearest zombie, pulls the
// trigger while one is within reach, turns the weapon arm onto it and faces its way.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace game {

class CompanionAI_Shoot;
class EnemyManager;

class CompanionAI_Movement : public eng::Component {
 public:
  uint32_t m_WhatIsGround = 0;
  int rotOff_1 = 0;
  int rotOff_2 = 180;
  int rotationOffset = 0;
  bool direction = true;
  eng::Ref<eng::Object> rotateObject;
  eng::Ref<eng::Transform> m_GroundCheck;
  bool m_Grounded = false;
  eng::Ref<eng::Animator> m_Anim;
  eng::Ref<eng::Rigidbody2D> m_Rigidbody2D;
  eng::Ref<CompanionAI_Shoot> cai_Shoot;
  // The zombies in play (the wave manager's list): walkers and ragdolls alike.
  eng::Ref<game::EnemyManager> enemyManager;

  static constexpr float k_GroundedRadius = 0.2f;
  // Squared distance under which a zombie is within reach (about 54.8 units).
  static constexpr float kReachSquared = 3000;
  // How long after the soldier last pulled his trigger the companion keeps firing.
  static constexpr float kCoverSeconds = 1.0f;

  void onCreate() override;
  void onStart() override;
  void fixedUpdate() override;
  void update() override;

  void FindClosestEnemy();
  // Turns the arm onto a point and faces its way (the aim step of FindClosestEnemy).
  void AimAt(const eng::Vec3& point);
  void Flip();
  // The soldier he follows has fallen (his health is gone): the companion holds his fire.
  bool soldierDown() const;
  // The soldier he follows (CompanionAI's), or null.
  const eng::Object* soldier() const;

 private:
  double lastFight_ = -1e9;
};

}  // namespace game
