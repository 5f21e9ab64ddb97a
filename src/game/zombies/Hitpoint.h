#pragma once
// One hittable limb of a zombie (tag "Enemy"). Weapons, grenades, melee and the companion call its
// entry points; it pushes the limb, pays the hit, lowers the body's health, loosens the limb,
// severs it when its own hit points run out and kills the body when its health runs out.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
class HingeJoint2D;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class NoSelfCol;
class CopyAnim;
class Dollars_Handler;
class EnemyManager;
class Zombie_Health;
class PixelParticles;

class Hitpoint : public eng::Component {
 public:
  eng::Ref<eng::Object> Manager;
  eng::Ref<game::Dollars_Handler> Dollars_Handler;
  float Hitpoints = 0;
  eng::Ref<eng::Rigidbody2D> rgdb2D;
  eng::Ref<eng::Object> Player;
  std::vector<std::string> Sprites;
  eng::Ref<eng::SpriteRenderer> Sprite_Renderer;
  int Sprite_Designation_num = 0;
  eng::Vec3 Direction{0};
  eng::Ref<NoSelfCol> NSC;
  bool Killable = false;
  eng::Ref<eng::Object> Item_Drop;
  eng::Ref<game::EnemyManager> EnemyManager;
  bool Damage_Player = false;
  float hitDamage = 0;
  eng::Ref<CopyAnim> CA;
  bool hitscan = false;
  bool dismemberable = false;
  eng::Ref<eng::HingeJoint2D> hj;
  std::vector<eng::Ref<CopyAnim>> CAs;
  bool limpable = false;
  eng::Ref<eng::Object> UpperRenderer;
  eng::Ref<eng::Object> LowerRenderer;
  eng::Ref<eng::ParticleSystem> PS_upper;
  eng::Ref<eng::ParticleSystem> PS_lower;

  static constexpr eng::Color kSpent{0.5f, 0.5f, 0.5f, 1};

  Hitpoint();
  void onStart() override;
  void onCollisionEnter(const eng::Collision& c) override;
  // A walker's limbs are trigger areas riding on its body: touching the soldier counts the same.
  void onTriggerEnter(eng::Collider* other) override;

  void Damage(float damage, float hitforce);
  void KnocK_Back(float hitforce);
  void Grenade_KnocK_Back(float hitforce, eng::Transform* ObjectTransform);
  void ApplyDiffSprite();

 private:
  void touched(eng::Object* other);
  void push(const eng::Vec3& source, float strength);
  eng::Routine ResurrectionRoutine();
  eng::Routine RecoveryRoutine(float seconds);
  void stayDown();
  // A limb of a walker (no ragdoll body): the hit goes to the walker's health instead.
  void damageWalker(float damage, float hitforce);

  eng::Ref<Zombie_Health> walker_;
  // The limb's blood: drops on each damaging hit, a burst at the cut.
  eng::Ref<PixelParticles> pixels_;
};

}  // namespace game
