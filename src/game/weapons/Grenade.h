#pragma once
// A frag grenade's fuse and blast. Thrown (the pin pulled), the fuse burns 0.1 a frame from
// InitialTimer, so it lasts InitialTimer / 0.1 frames counted from the frame after the throw.
// At zero the blast plays, the body goes still and hidden, and ten seconds later the grenade goes
// back to its pool with its pin and lever returned. The blast's particles (MainPS) deal the damage:
// every report of a zombie limb takes the grenade's damage and a push away from the blast, every
// report of a prop its damage and push.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class AudioSource;
class Collider;
class ParticleSystem;
struct ParticleCollision;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class PickupManager;

class Grenade : public eng::Component {
 public:
  eng::Ref<game::PickupManager> PM;
  int grenade_type = 0;  // not used by the behaviour
  bool safety_Pin = true;
  float InitialTimer = 10;
  float Timer = 10;
  eng::Ref<eng::ParticleSystem> PS;
  eng::Ref<eng::ParticleSystem> MainPS;
  float hitforce = 0;
  float damage = 0;
  eng::Ref<eng::Object> Grenade_Object;
  eng::Ref<eng::Rigidbody2D> rgdb2D;
  eng::Ref<eng::Collider> C2D;
  eng::Ref<eng::SpriteRenderer> SPR;
  eng::Ref<eng::AudioSource> AS;
  eng::Ref<eng::Object> Pin, Safety;
  eng::Ref<eng::Rigidbody2D> RGDB2D_PIN, RGDB2D_Safety;
  eng::Vec2 pin_initial_Pos{0, 0}, safety_initial_Pos{0, 0};
  std::vector<eng::ParticleCollision> collisionEvents;

  static constexpr float kFuseStep = 0.1f;
  static constexpr float kBackToPoolSeconds = 10;

  Grenade();
  void onCreate() override;
  void update() override;
  void onParticleCollision(const eng::ParticleCollision& event) override;

  // The throw: the fuse runs from the next frame on (the copy's own update may come later in the
  // throw's frame, a fresh copy's only in the next one; both count the same).
  void PullPin();
  eng::Routine Reset();

  // A body made kinematic also stops: Box2D moves a kinematic body on at its last speed.
  static void Still(eng::Rigidbody2D* rb);

 private:
  void explode();
  uint64_t pinFrame_ = 0;
};

}  // namespace game
