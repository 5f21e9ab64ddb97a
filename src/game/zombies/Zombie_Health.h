#pragma once
// A walker's health flags and its death: the limbs freeze in place as bones, a pickup drops, the
// kill is counted, and the behaviour components go a while later.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace eng {
class Animator;
class AudioSource;
class Collider;
class Rigidbody2D;
}  // namespace eng

namespace game {

class ZombiePatrol;
class Cut_Healer;
class EnemyManager;

class Zombie_Health : public eng::Component {
 public:
  float baseHealth = 100;
  float currentHealth = 100;
  eng::Ref<eng::Animator> Zombie_Animator;
  eng::Ref<ZombiePatrol> zp;
  eng::Ref<eng::Object> GroundCheck;
  eng::Ref<eng::Object> Manager;
  eng::Ref<game::EnemyManager> EnemyManager;
  eng::Ref<game::Cut_Healer> Cut_Healer;
  float waitTime_to_Destroy = 5;
  bool dead = true;
  eng::Ref<eng::Object> Head;
  eng::Ref<eng::Transform> Head_Location;
  int deathDesignation = 0;
  eng::Ref<eng::AudioSource> FleshHitSFX_Source;
  std::vector<eng::ClipPtr> HitSFX;
  eng::ClipPtr FleshHitSFX_Clip;
  std::vector<eng::Ref<eng::Collider>> Colliders;
  eng::Ref<eng::Object> Object_to_destroy;
  eng::Ref<eng::Object> Item_Drop;
  eng::Ref<eng::Rigidbody2D> Object_rgd2d;

  Zombie_Health();
  void onCreate() override;
  void onStart() override;

  void Die();
  void Initiate();
  void StopANIMATION();
  void RemoveObjectonList();
  void PlayHitSound();
  void disableComponent();

 private:
  eng::Routine DeathRoutine();
  void hideObjectToDestroy();
};

}  // namespace game
