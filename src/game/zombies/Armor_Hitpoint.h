#pragma once
// An armour plate worn by a zombie (tag "Armor"): soaks hits, shoves its zombie, and breaks or
// falls off when its integrity is spent. It never passes damage on.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
class Collider;
}  // namespace eng

namespace game {

class Armor_Hitpoint : public eng::Component {
 public:
  eng::Ref<eng::Object> Zombie_Main;
  eng::Ref<eng::Rigidbody2D> Zombie_Main_rgb2d;
  eng::Ref<eng::Object> Object_to_Destroy;
  eng::Ref<eng::SpriteRenderer> Object_Sprite;
  eng::Ref<eng::Collider> Object_Collider;
  float Armor_integrity = 100;
  float Armor_Initial_Integrity = 100;
  eng::Ref<eng::Object> Player;
  eng::Vec3 Direction{0};
  bool Object_ = false;

  void onStart() override;
  void update() override;
  void Hit(float Hitpoint, float hitforce);
};

}  // namespace game
