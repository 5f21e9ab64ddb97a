#pragma once
// The weapon component, one on every weapon object: its ballistic values and fire mode, the
// hit-scan ray with penetration, recoil and the soldier's weapon animation layers, the muzzle blast,
// casings, the ammunition read-outs, and the magazines and reloads that feed it.
//
// Only the weapon in hand acts: PlayerInput calls OnShoot once per frame while the trigger is held,
// and StartReload from the reload button; a carried weapon that is not in hand has this component
// disabled. The effects of a shot come from the effect pools through the soldier's PickupManager.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_types.h"

namespace eng {
class Animator;
class AudioSource;
class FollowCamera;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Transform;
class VelocityEmitter;
class WindZone;
class Collider;
}  // namespace eng

namespace game {

class Item;
class Magazine;
class Magazine_Holder;
class PickupManager;
class PlayerInput;
class PlayerInventory;
class Sound_Ricochet;

class PlayerShoot : public eng::Component {
 public:
  // --- Firing ---
  eng::Ref<eng::Object> Current_Magazine;
  int FireType = 1;   // slot: 1 primary, 2 secondary
  int firemode = 0;   // 1 one shot per call, 2 burst, 3 pump-action, 4 bolt-action, 5 melee, else automatic
  int Ammotype = 1;   // 1 rifle magazines, 2 pistol magazines, 3 loose rounds
  float fireRate = 5;
  float timeBetweenShots = 5;
  int BulletCount = 1;
  float damage = 25;
  float hitForce = 400;
  float range = 100;  // shown by the weapon panels; the ray has no length limit
  int penetrating_Power = 1;
  eng::LayerMask WhatToHit = eng::kDefaultRaycastLayers;
  int MaxAmmo = 30;
  int CurrentAmmo = 0;
  int Wound_Category = 2;
  int Caliber_Category = 2;
  float recoil_multiplier = 0.1f;
  float recoil = 0;
  // Game time (double: a float loses the fraction of a frame that the rate timer carries).
  double timeFire = 0;
  bool isShooting = false;
  bool isBurstFiring = false;
  float NearCheck_num = 0;
  bool Suppressed = false, Muzzled = false, Optic = false, Grip = false, Muzzle = false;
  eng::Ref<eng::Transform> weaponTip;
  eng::Ref<eng::Transform> weaponRange;
  eng::Ref<eng::Transform> CasingEjector;
  eng::Ref<eng::AudioSource> fire;
  eng::ClipPtr Initial_fire_clip;
  std::vector<eng::Ref<eng::ParticleSystem>> PSs;
  eng::Ref<eng::Text> AmmoCounter, MagsCounter, AmmoType;
  std::vector<eng::RaycastHit2D> m_Results;
  eng::Vec2 Hitpoint{0, 0};
  eng::Ref<eng::Transform> Hit_transform;
  float shakeTimer = 0, shakeTimerTotal = 0, startingIntensity = 0;
  eng::Ref<eng::Object> windZone;
  eng::Ref<eng::WindZone> windZone_component;
  eng::Ref<eng::VelocityEmitter> VE;
  eng::Ref<eng::Object> Velocity_Shockwave_Emitter, Velocity_Shockwave_Max, Velocity_Shockwave_Min;
  int Velocity_Randomizer = 0;
  eng::Scene scene;
  eng::Ref<eng::Object> Player;
  eng::Ref<PlayerInventory> Player_Inventory;
  eng::Ref<PickupManager> Player_PickupManager;
  eng::Ref<PlayerInput> Player_Input;
  eng::Ref<eng::Animator> Player_Animator;
  eng::Ref<Sound_Ricochet> SR;
  eng::Ref<Magazine_Holder> MH;
  eng::Ref<eng::Object> Android_controls;
  eng::Ref<eng::FollowCamera> Follow_Camera;
  eng::Ref<game::Item> item;
  std::string WeaponClass;
  // Set once the weapon has been selected into a slot (the pickup panel reads it).
  bool inInventory = false;
  // The sprite of the muzzle flash, kept transparent; the muzzle particles flash instead.
  eng::Ref<eng::SpriteRenderer> MuzzleFlash;
  // The weapon's own collider (a blade strikes with it; a trigger area elsewhere).
  eng::Ref<eng::Collider> Weapon_Collider;
  // Mechanism sounds the reload animations play through PlayerInput.
  eng::Ref<eng::AudioSource> MagIn, MagRelease, BoltPull, BoltRelease, SlideOpen, SlideClose;

  // --- Magazines and reloading ---
  float reloadTime = 1;
  float reloadTime_Tactical = 1;
  float Reload_TIME = 0;
  float loadTime = 0.11f;
  bool isReloading = false;
  bool currentlyReloading = false;
  bool isLoadable = true;
  eng::Ref<eng::Transform> MagazineEjector;
  eng::Template MagazinePrefab;
  eng::Ref<eng::Image> Mag_UI;
  eng::Ref<eng::Text> Mag_Text;
  float Ammo_Percentage = 0;
  float decimal_Percentage = 0;

  static constexpr const char* kBaseScene = "Base_v1";
  // How far the pump-action's extra rays move the aim point up or down, in world units.
  static constexpr float kPumpSpread = 7.5f;
  static constexpr int kPumpExtraRays = 11;
  static constexpr float kShockwaveStrength = 300;
  static constexpr float kShockwaveVelocity = 100;
  static constexpr float kShockwaveSeconds = 1;

  PlayerShoot();
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void update() override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;

  // Firing.
  void OnShoot();
  void Shoot();
  void Shoot_PumpandBolt_Action();
  void ShootRay(eng::Vec2 origin, eng::Vec2 direction);
  void SpentCasing();
  void Shockwave_Emitter();
  eng::Routine Shockwave(float duration);
  eng::Routine BurstFire(int burstSize);
  void ShakeCamera(float intensity, float time);
  void CheckMuzzle_Sound();
  void CreatePrefs();
  // The attachment flags (PlayerShoot_State.cpp).
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

  // Magazines and reloading.
  void StartReload();
  eng::Routine Reload2();
  eng::Routine Reload();
  eng::Routine Load();
  // Calls off a reload or load under way, as taking a weapon in hand does: no round is added, the
  // magazines go back where they were, and the weapon is ready to fire what it holds.
  void CancelReload();
  void ReloadCheck();
  void CheckMagPercentage();
  void Magazine_Ejection();
  void Magazine_Ejection_Forced();
  void Magazine_Background_Check();

 private:
  // One round fired by the trigger: Shoot, a round spent, a casing.
  void fireRound();
  void reload();  // "reload" of the firing checks: start one unless one runs
  // The rate timer: true (and the next round timed) when a round may go now.
  bool rateAllows();
  void setLayerWeight(int layer, float weight);
  void setReloadCheck(bool on);
  void updateReadouts();
  eng::Object* dropMagazine();
  Magazine* magazineIn() const;
  void endReload();
  void showKind();

  // The reload under way, so it can be called off: the routine, a count of the calls-off (a
  // routine's last step acts only if none came since it started), the slot it draws from, the
  // magazine it took out (back in the list when `reloadOutListed_`, else set aside until the end)
  // and the one it took in.
  eng::RoutineHandle reloadRoutine_ = 0;
  unsigned reloadCancels_ = 0;
  int reloadSlot_ = 1;
  eng::Ref<eng::Object> reloadOut_, reloadIn_;
  bool reloadOutListed_ = false;

  // What the read-outs show, so labels are rewritten only when a count changes.
  int shownAmmo_ = -1, shownMags_ = -1, shownMagText_ = -1;
  // When each round's muzzle blast ends, oldest first: one routine works through them all.
  std::vector<float> shockwaveEnds_;
  size_t shockwaveNext_ = 0;
  bool shockwaveRunning_ = false;
};

}  // namespace game
