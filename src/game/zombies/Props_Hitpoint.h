#pragma once
// A destructible prop (tag "Prop") hanging from up to two distance joints: every damaging hit
// drops one anchor at random, and the prop goes when its hit points are spent.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Rigidbody2D;
class DistanceJoint2D;
}  // namespace eng

namespace game {

class Props_Hitpoint : public eng::Component {
 public:
  float hitpoints = 50;
  eng::Ref<eng::Object> Player;
  eng::Vec2 Direction{0};
  eng::Ref<eng::Rigidbody2D> rgdb2D;
  float Hitforce = 0;
  eng::Ref<eng::DistanceJoint2D> Anchor1;
  eng::Ref<eng::DistanceJoint2D> Anchor2;

  void onStart() override;
  void Damage(float damage, float hitforce);
};

}  // namespace game
