#pragma once
// The soldier's shot effects: the tracer and its flash of light, the hit bursts, the wounds that
// ride on the struck limb, the muzzle blast, the spent casings and the hit marker. Each takes a free
// copy from its pool, places and activates it, and has the pool deactivate it again after the
// effect's time, which returns it. A pool that has no free copy skips its effect. Nothing here
// creates an object or allocates.
//
// It sits on the soldier beside his PickupManager, which is where shooters, blades and grenades
// call these operations (it forwards them here), and where the soldier's muzzle light, hit marker,
// current weapon and facing are kept.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

class PickupManager;

class ShotEffects : public eng::Component {
 public:
  // The soldier's weapon slots on the same object.
  eng::Ref<PickupManager> PM;

  // How long each kind of shot effect stays out before it goes back to its pool (the pools are
  // sized from these and the catalogue's rates of fire).
  static constexpr float kTracerSeconds = 0.01f;
  static constexpr float kHitSeconds = 4;
  static constexpr float kWoundSeconds = 5;
  static constexpr float kCasingSeconds = 3.5f;
  static constexpr float kMarkerSeconds = 0.1f;

  void onCreate() override;

  void BulletLine(eng::Vec2 Location, eng::Vec2 Muzzle);
  void Hit_Effect_Particle(eng::Vec2 Location, eng::Vec2 Origin);
  void Hit_Effect_Particle_non_wound(eng::Vec2 Location, eng::Vec2 Origin);
  void DestructionFX(eng::Vec2 Location, eng::Transform* Object);
  void DestructionFX_small(eng::Vec2 Location, eng::Transform* Object);
  void DestructionFX_big(eng::Vec2 Location, eng::Transform* Object);
  void Slice_DestructionFX(eng::Vec2 Location, eng::Transform* Object);
  void small_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void medium_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void large_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void shell_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void Casing(eng::Object* SpentCasing, eng::Vec2 Location, eng::Vec3 Scale);
  void Hit_Indication(eng::Vec2 Location);
  void MuzzleEffect(eng::Vec2 Location, eng::Vec2 Origin, eng::Vec2 Direction);
  // The timed clean-ups as routines, for callers that hand out effects of their own.
  eng::Routine MuzzleFlash(eng::Ref<eng::Object> Tracer);
  eng::Routine DestructionFX_disable(float _duration, eng::Ref<eng::Object> DestructionFX);
  eng::Routine _SpentCasingDisable(float _duration, eng::Ref<eng::Object> SpentCasing);
};

}  // namespace game
