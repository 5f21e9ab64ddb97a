#pragma once
// The companion's rifle: a hit-scan shot at a fixed rate from its own magazine, passing through up
// to `penetrating_Power` extra hits, hurting zombie limbs through the same entry point as the
// player's weapon; an empty magazine is dropped and the rifle reloaded after `reloadTime`.
// Traces, casings, bullet marks and hit bursts come from the shared effect pools.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_types.h"

namespace eng {
class Animator;
class AudioSource;
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class CompanionAI_Shoot : public eng::Component {
 public:
  eng::Template MagazinePrefab;
  int penetrating_Power = 0;
  eng::Ref<eng::Transform> weaponTip;
  eng::Ref<eng::Transform> weaponRange;
  eng::Ref<eng::Transform> CasingEjector;
  eng::Ref<eng::Transform> MagazineEjector;
  eng::Ref<eng::SpriteRenderer> muzzleFlashRend;
  eng::Ref<eng::Object> MuzzleFlashLighting;
  eng::Ref<eng::AudioSource> fire;
  eng::Ref<eng::AudioSource> reload;
  float fireRate = 5;
  float damage = 25;
  uint32_t WhatToHit = 0;
  float range = 100;
  float hitForce = 400;
  int MaxAmmo = 30;
  int CurrentAmmo = 0;
  float reloadTime = 1;
  bool isReloading = false;
  double timeFire = 0;
  eng::Ref<eng::Animator> m_Anim;
  // The sorting order his traces draw at while they show (unset: the pool's own); the shared
  // trace goes back to its order afterwards.
  std::optional<int> traceSortingOrder;

  static constexpr float kTraceSeconds = 0.02f;
  static constexpr float kFlashSeconds = 0.02f;
  // Hits one ray examines: a line through a crowd meets a few limbs each.
  static constexpr int kMaxHits = 32;

  void onCreate() override;
  void OnShoot();
  void Shoot();
  void ShootRay(eng::Vec2 origin, eng::Vec2 toward);

 private:
  eng::Routine Reload();
  eng::Routine MuzzleFlash(float duration);
  eng::Routine RestoreOrder(eng::Ref<eng::LineRenderer> line, int order);
  void trace(eng::Vec2 from, eng::Vec2 to);
  void casing();
  void hitEffects(const eng::RaycastHit2D& hit);
  std::array<eng::RaycastHit2D, kMaxHits> hits_{};
};

}  // namespace game
