#pragma once
// The root of one ragdoll zombie body: its shared state (health, dead flag, limp and strength,
// walk speed, facing), the animator feed, the mirroring when the soldier passes to its other side,
// and the operations limb damage uses to knock it loose, kill it and raise it again.
//
// "Below this body" means the limbs under this object and, because a flip leaves the physics root
// without a parent, the limbs under `Physics_Parent` as well.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class Animator;
class AudioSource;
class SpriteRenderer;
class Collider;
class Rigidbody2D;
}  // namespace eng

namespace game {

class CopyAnim;
class Hitpoint;

class NoSelfCol : public eng::Component {
 public:
  eng::Ref<eng::Animator> Anim;
  bool dead = false;
  bool totallyDead = false;
  float limp = 0;
  float strength = 0;
  int resurrect_Times = 0;
  float Health = 100;
  std::vector<eng::Ref<eng::SpriteRenderer>> SR;
  eng::Ref<eng::AudioSource> FleshHitSFX_Source;
  std::vector<eng::ClipPtr> HitSFX;
  eng::ClipPtr FleshHitSFX_Clip;
  eng::Ref<eng::Transform> Physics_Parent;
  eng::Ref<eng::Transform> Holder;
  eng::Ref<eng::Transform> Animation;
  eng::Ref<eng::Transform> real;
  eng::Ref<eng::Transform> Target_objectTransform;
  bool facingRight = true;
  bool Toggled_Right = true;
  bool Toggled_Left = false;
  bool stop = false;
  float MaxSpeed = 1;
  bool default_Speed = false;
  float speed = 0;

  static constexpr eng::Color kAlive{1, 1, 1, 1};
  static constexpr eng::Color kDead{0.5f, 0.5f, 0.5f, 1};

  NoSelfCol();
  void onStart() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void PlayHitSound();
  void DisableCopyAnim();
  void EnableCopyAnim();
  void RemoveCollision();
  void ResintateCollision();
  void ReColor();
  void Recover();
  void Resurrect();
  void LightenUPCorpse();
  void flip();

  // The limbs below this body that are active in the scene (disabled components included).
  const std::vector<CopyAnim*>& copyAnims();
  const std::vector<eng::Collider*>& colliders();
  const std::vector<eng::Rigidbody2D*>& bodies();

  // Both legs are gone (each leg's thigh or shin cut off): the body lies down and crawls.
  bool crippled();

  // The scene object of the whole zombie (the parent of this object).
  eng::Object* zombieObject() const;
  // A piece that came off (a severed limb) and now lies in the scene on its own: it is hidden,
  // shown and destroyed with this body.
  void keepWithBody(eng::Object* piece);

 private:
  void collectLimbs();
  void setOwnCollision(bool ignore);
  // Whether the physics root hangs outside this object's subtree (after a flip).
  bool physicsDetached() const;

  // Every limb component of the body, kept from the first look-up: the skeleton is built once by
  // its template and only loses limbs to destruction, which the references notice.
  std::vector<eng::Ref<CopyAnim>> allCopyAnims_;
  std::vector<eng::Ref<eng::Collider>> allColliders_;
  std::vector<eng::Ref<eng::Rigidbody2D>> allBodies_;
  std::vector<eng::Ref<eng::Object>> loose_;
  std::vector<eng::Ref<Hitpoint>> thighs_;  // the limpable limbs hung from the body, one per leg
  bool crawling_ = false;
  bool collected_ = false;
  bool hidPhysics_ = false;
  // Scratch lists handed out by the accessors; reused so hits allocate nothing once warm.
  std::vector<CopyAnim*> scratchCA_;
  std::vector<eng::Collider*> scratchCol_;
  std::vector<eng::Rigidbody2D*> scratchRb_;
};

}  // namespace game
