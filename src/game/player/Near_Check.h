#pragma once
// A second reach area: a limb (tag "Enemy") staying in it sets PlayerInput.enemyClose, one
// leaving clears it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace game {

class PlayerInput;

class Near_Check : public eng::Component {
 public:
  static inline eng::Ref<Near_Check> SharedInstance;
  eng::Ref<eng::Collider> gameObject_c2d;
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Animator> Player_Animator;
  eng::Ref<game::PlayerInput> Pi;

  void onStart() override;
  void onDestroy() override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;
};

}  // namespace game
