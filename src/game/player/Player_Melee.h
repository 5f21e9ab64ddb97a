#pragma once
// The knife (tag "Knife"), in the soldier's hand. Each contact it makes with a zombie limb, as it
// begins and as it ends, cuts once per contact point: a slice on the limb, a blood burst, and the
// knife's damage. The strike animation brings the knife out; at rest it is put away.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
}

namespace game {

class Hitpoint;
class PickupManager;
class PlayerInput;
class PlayerMovement;

class Player_Melee : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  // Where he stood on the knife's first frame (kept for the scene's values; bursts face from where
  // he stands at the cut).
  eng::Vec2 Player_pos{0, 0};
  eng::Ref<eng::Animator> Player_Animator;
  eng::Ref<game::PickupManager> Player_PickupManager;
  eng::Ref<game::PlayerInput> Player_input;
  eng::Ref<game::PlayerMovement> c_movement;
  float damage = 25;
  float KnockBack_Force = 0;
  float range = 100;  // not used by the behaviour
  std::vector<eng::Vec2> Contact_Points = std::vector<eng::Vec2>(2);
  eng::Vec2 Contact_Point{0, 0};
  eng::Ref<game::Hitpoint> EnemyHitpoint;

  void onStart() override;
  void onCollisionEnter(const eng::Collision& c) override { Knife(c); }
  void onCollisionExit(const eng::Collision& c) override { Knife(c); }
  // A limb that is a trigger area (a walker's): one cut where the knife meets it.
  void onTriggerEnter(eng::Collider* other) override;

  void Knife(const eng::Collision& collision);
};

}  // namespace game
