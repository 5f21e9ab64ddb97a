#pragma once
// A walker: walked along the street towards the soldier by code, playing walk, limp and pin clips.
// Its body is physical (it falls, stands on the ground, is shoved): the code sets only its walk.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class Animator;
class Rigidbody2D;
}

namespace game {

class Zombie_Health;
class EnemyManager;

class ZombiePatrol : public eng::Component {
 public:
  eng::Ref<eng::Transform> this_objectTransform;
  eng::Ref<eng::Transform> Target_objectTransform;
  eng::Ref<Zombie_Health> this_Object_Health;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Transform> Target;
  eng::Vec2 TargetPos{0};
  eng::Ref<game::EnemyManager> enemyManager;
  float moveSpeed = 0.0001f;
  bool Limp_check = false;
  bool Limp_once_check = false;
  float Recovery_Duration = 3;
  float minMoveSpeed = 1;
  float maxMoveSpeed = 2;
  float pin = 0;
  float dist = 0;

  // How close it walks up to the soldier (root to root, along the street): in his face, not in him.
  static constexpr float kReach = 0.6f;
  // A walker that has limped once walks at the slow pace for good, at most its own pace halved.
  static constexpr float kLimpSpeed = 2.5f;
  static constexpr float kLimpFactor = 0.5f;
  static float LimpSpeed(float ownSpeed);

  ZombiePatrol();
  void onStart() override;
  void onDisable() override;
  void fixedUpdate() override;
  void Limp();

 private:
  void walk(float vx);
  eng::Ref<eng::Rigidbody2D> body_;
  float ownSpeed_ = 0;  // the pace before any limp
};

}  // namespace game
