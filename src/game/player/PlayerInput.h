#pragma once
// The soldier's controls, once per frame: the walk stick walks him, the trigger of the chosen
// control scheme fires the weapon in hand, the reload button reloads it, the grenade button throws,
// the kick button drives the kick layer, and an unarmed soldier strikes with the knife. The reload
// animations call back in here through their events (a round in, sounds, the end of a shot).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace game {

class Android_Controls;
class PickupManager;
class Player_Melee;
class PlayerInventory;
class PlayerMovement;
class PlayerShoot;

class PlayerInput : public eng::Component {
 public:
  static inline eng::Ref<PlayerInput> SharedInstance;

  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Animator> anim;
  eng::Ref<PickupManager> m_pickup;
  eng::Ref<PlayerShoot> c_shoot;
  eng::Ref<PlayerMovement> c_movement;
  eng::Ref<PlayerInventory> c_inventory;
  eng::Ref<eng::Object> Aim_Stick;
  eng::Ref<eng::Object> Aim_Treshold;
  eng::Ref<Player_Melee> m_control;
  eng::Ref<eng::Collider> m_control_C2D;
  float Stick_dist = 0;
  // Canvas units between the aim stick's knob and its marker at which scheme 0 fires.
  float Stick_Shoot_Threshold = 100;
  eng::Ref<game::Android_Controls> Android_controls;
  bool isMeleeing = false;
  bool enemyClose = false;
  float enemyClose_time = 0;
  float kick = 0;
  float Vertical_Input = 0;
  float Cooldown = 10;
  int grenande_count = 0;

  // Animator layers this component weighs.
  static constexpr int kMeleeLayer = 2;
  static constexpr int kKickLayer = 4;

  PlayerInput();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void update() override;

  void Melee();
  // Animation events of the weapon animations.
  void Reload();
  void isNOTShooting();
  void ReloadCheck();
  void Play_Audio_MagIn();
  void Play_Audio_MagRelease();
  void Play_Audio_BoltPull();
  void Play_Audio_BoltRelease();
  void Play_Audio_SlideOpen();
  void Play_Audio_SlideClose();

  // The trigger condition of the scheme in use this frame.
  bool TriggerHeld(int scheme) const;

 private:
  void kickLayer();
  void grenade();
  // Steps 8 and 9: armed or unarmed. False when the frame ends early (a reload under way).
  bool armed();
  void unarmed();
  void reloadButton(PlayerShoot* w);
  void pinned();
};

}  // namespace game
