#pragma once
// A walker: moved straight towards the soldier by code, playing walk, limp and pin clips.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class Animator;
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

  ZombiePatrol();
  void onStart() override;
  void fixedUpdate() override;
  void Limp();
};

}  // namespace game
