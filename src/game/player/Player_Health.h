#pragma once
// The soldier's health: zombie touches take it away and shove him, pickups add to it, a bar shows
// it, and when it is gone he dies, the run drops back to an early wave and he is removed.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Image;
class Animator;
class Collider;
class Rigidbody2D;
}  // namespace eng

namespace game {

class PlayerInput;
class PlayerMovement;
class PlayerShoot;

class Player_Health : public eng::Component {
 public:
  float baseHealth = 100;
  float currentHealth = 100;
  eng::Ref<eng::Image> healthBar_WorldSpace;
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Animator> Player_Animator;
  eng::Ref<PlayerInput> pi;
  eng::Ref<PlayerMovement> pm;
  eng::Ref<PlayerShoot> ps;
  eng::Ref<eng::Collider> c2D;
  eng::Ref<eng::Collider> Player_Collider;
  eng::Ref<eng::Object> Status_Vignette;
  eng::Ref<eng::Animator> Status_VA;
  bool Dead = false;
  float waitTime = 5;
  eng::Ref<eng::Rigidbody2D> Player_Rigidbody;

  Player_Health();
  void onCreate() override;
  void onStart() override;
  void fixedUpdate() override;

  void Damage(float damage, float force);
  void Heal();
  void Die();
  void CheckHealth();
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  void dieAtEndOfDeathClip();
};

}  // namespace game
