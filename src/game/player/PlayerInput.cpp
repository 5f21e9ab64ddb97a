/*
 * Turns one frame of input into calls on the soldier's movement, animator, inventory and weapon,
 * in a fixed order: walking, kick and grenade come first, and a weapon still reloading then ends
 * the frame early. Otherwise armed() or unarmed() chooses between shooting and the knife, and
 * pinned() closes the frame. c_shoot is the shared link: armed() sets it, unarmed() clears it, and
 * the animation event handlers at the bottom act on the weapon it holds, doing nothing when it is
 * empty.
 */
#include "game/player/PlayerInput.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/player/Android_Controls.h"
#include "game/player/FixedTouchField.h"
#include "game/player/Game_Settings.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Player_Melee.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {

constexpr eng::AnimParam kCrouch{"crouch"};
constexpr eng::AnimParam kKick{"kick"};
constexpr eng::AnimParam kPinned{"Pinned"};
constexpr eng::AnimParam kGrenade{"Grenade"};
constexpr eng::AnimParam kMelee{"Melee"};

// A weapon with no source set for a sound simply stays silent.
void play(const eng::Ref<eng::AudioSource>& source) {
  if (eng::AudioSource* s = source.get()) s->play();
}

}  // namespace

// The strings are the names the animation events call, so a method may be renamed but its string
// must keep matching the event in the clip.
PlayerInput::PlayerInput() {
  // Animation events of the weapon animations.
  expose("Reload", [this] { Reload(); });
  expose("isNOTShooting", [this] { isNOTShooting(); });
  expose("ReloadCheck", [this] { ReloadCheck(); });
  expose("Play_Audio_MagIn", [this] { Play_Audio_MagIn(); });
  expose("Play_Audio_MagRelease", [this] { Play_Audio_MagRelease(); });
  expose("Play_Audio_BoltPull", [this] { Play_Audio_BoltPull(); });
  expose("Play_Audio_BoltRelease", [this] { Play_Audio_BoltRelease(); });
  expose("Play_Audio_SlideOpen", [this] { Play_Audio_SlideOpen(); });
  expose("Play_Audio_SlideClose", [this] { Play_Audio_SlideClose(); });
}

void PlayerInput::onCreate() {
  SharedInstance = this;
  c_movement = getComponent<PlayerMovement>();
  m_pickup = getComponent<PickupManager>();
  anim = getComponent<eng::Animator>();
  c_inventory = getComponent<PlayerInventory>();
  if (eng::Object* knife = FindWithTag(Tags::Knife)) {
    m_control = knife->getComponent<Player_Melee>();
    m_control_C2D = knife->getComponent<eng::Collider>();
  }
  Player = FindWithTag(Tags::Player);
}

void PlayerInput::onStart() {
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);
  Aim_Stick = FindWithTag(Tags::Aim_Stick);
  Aim_Treshold = FindWithTag(Tags::Aim_treshold);
}

void PlayerInput::onDestroy() {
  // A newer instance may have taken SharedInstance over in onCreate, so only the current holder
  // clears it.
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void PlayerInput::update() {
  PlayerInventory* inv = c_inventory.get();
  eng::Animator* a = anim.get();
  // Copied before grenade() runs, so a throw shows in this count one frame later.
  if (inv) grenande_count = inv->Current_Grenades;

  const eng::Input& in = object()->engine().subsystem<eng::Input>();
  const float h = in.getAxis("Horizontal");
  const float v = in.getAxis("Vertical");
  Vertical_Input = v;
  if (PlayerMovement* mv = c_movement.get()) mv->Move(h, false);
  if (a) a->setFloat(kCrouch, v);

  kickLayer();
  grenade();
  if (a) a->setFloat(kKick, kick);

  eng::Object* knob = Aim_Stick.get();
  eng::Object* marker = Aim_Treshold.get();
  // With either object absent the distance is 0, below the default threshold of 100, so scheme 0
  // does not fire.
  Stick_dist = knob && marker ? glm::distance(knob->transform().position(), marker->transform().position()) : 0;

  // A reload of last frame's weapon holds everything else back; firing past the marker cuts the
  // round-by-round reload of pump and bolt weapons short.
  if (PlayerShoot* w = c_shoot.get()) {
    if (w->CurrentAmmo >= 0) w->isLoadable = true;
    if (w->isReloading) {
      if (w->CurrentAmmo >= 1 && Stick_dist >= Stick_Shoot_Threshold && w->firemode >= 3) {
        w->isReloading = false;
        w->isLoadable = true;
      }
      // Even when the reload was just cut short the frame ends here, so the shot comes next frame
      // at the earliest, and pinned() is skipped too.
      return;
    }
  }

  PickupManager* pm = m_pickup.get();
  if (pm && pm->currentWeapon) {
    if (!armed()) return;
  } else {
    unarmed();
  }
  pinned();
}

// While the button is held kick gains 0.3 a frame until it is no longer below 1 (0.3, 0.6, 0.9,
// 1.2); released, it loses 0.1 a frame and settles at 0. The same value weighs the layer here and
// feeds the kick parameter in update().
void PlayerInput::kickLayer() {
  const Android_Controls* controls = Android_controls.get();
  if (controls && controls->kick) {
    if (kick < 1) kick += 0.3f;
  } else {
    kick = kick > 0 ? kick - 0.1f : 0;
  }
  if (eng::Animator* a = anim.get()) a->setLayerWeight(kKickLayer, kick);
}

void PlayerInput::grenade() {
  const Android_Controls* controls = Android_controls.get();
  PlayerInventory* inv = c_inventory.get();
  // Only a grenade that left his hand is counted: with the pool empty (or none in the scene, as
  // in the base) the button takes nothing.
  if (controls && controls->Grenade && Cooldown <= 0 && inv && inv->Current_Grenades >= 1) {
    PickupManager* pm = m_pickup.get();
    if (pm && pm->Grenade()) {
      inv->Current_Grenades -= 1;
      Cooldown = 10;
      if (eng::Animator* a = anim.get()) a->setTrigger(kGrenade);
    }
  }
  // Cooldown starts at 10 and loses 0.1 per update, so about 100 updates must pass before a throw,
  // both after the last one and after the component is created.
  if (Cooldown > 0) Cooldown -= 0.1f;
}

// Absent controls or an absent touch field count as a released trigger, and a scheme other than 0,
// 1 or 2 never fires.
bool PlayerInput::TriggerHeld(int scheme) const {
  switch (scheme) {
    case 0: return Stick_dist >= Stick_Shoot_Threshold;
    case 1: {
      const PlayerMovement* mv = c_movement.get();
      const FixedTouchField* field = mv ? mv->Touchfield.get() : nullptr;
      return field && field->Pressed;
    }
    case 2: {
      const Android_Controls* controls = Android_controls.get();
      return controls && controls->Shooting;
    }
    default: return false;
  }
}

// The caller must have checked m_pickup and currentWeapon, since neither is tested here.
bool PlayerInput::armed() {
  PickupManager* pm = m_pickup.get();
  eng::Object* weapon = pm->currentWeapon.get();
  if (eng::Collider* knife = m_control_C2D.get()) knife->setEnabled(false);
  c_shoot = weapon->getComponent<PlayerShoot>();
  PlayerShoot* w = c_shoot.get();
  if (!w) return true;
  if (w->CurrentAmmo >= 1) isMeleeing = false;

  // update() has already returned if last frame's weapon was reloading, so this catches a weapon
  // that has only now come into hand. A pump gun holding 1 to MaxAmmo rounds ends its reload at
  // once, a bolt gun only with the stick at or past the threshold; both still sit out this frame.
  if (w->isReloading) {
    const bool pumpWithRounds = w->CurrentAmmo >= 1 && w->CurrentAmmo <= w->MaxAmmo && w->firemode == 3;
    const bool boltFired = w->firemode == 4 && Stick_dist >= Stick_Shoot_Threshold;
    if (pumpWithRounds || boltFired) {
      w->isReloading = false;
      w->isLoadable = true;
    }
    return false;
  }

  const int scheme = Game_Settings::Scheme();
  const Android_Controls* controls = Android_controls.get();
  const bool safetyOn = controls && controls->Safety;
  // Scheme 1 enters this block only while Safety is set; otherwise this method neither calls
  // OnShoot nor clears isShooting and isBurstFiring.
  if (scheme != 1 || safetyOn) {
    const bool held = TriggerHeld(scheme);
    if (scheme == 0 ? !(Stick_dist > Stick_Shoot_Threshold) : !held) w->isShooting = false;
    // The two fireRate tests exclude each other, so OnShoot runs at most once a frame. With
    // fireRate 0 the second test clears isBurstFiring after the shot; above 0 the first test
    // clears it before the shot.
    if (held && w->fireRate == 0)
      w->OnShoot();
    else
      w->isBurstFiring = false;
    if (held && w->fireRate > 0)
      w->OnShoot();
    else
      w->isBurstFiring = false;
  }

  if (controls && controls->Reloading) reloadButton(w);
  return true;
}

// Each Ammotype checks its own magazine count, and types other than 1, 2 and 3 ignore the button.
// Type 3 is not held back by isMeleeing, and it tests isReloading where the others test
// currentlyReloading.
void PlayerInput::reloadButton(PlayerShoot* w) {
  const PlayerInventory* inv = c_inventory.get();
  if (!w || !inv) return;
  if (w->Ammotype == 1) {
    if (w->CurrentAmmo < w->MaxAmmo && inv->CurrentPrimaryMags >= 1 && !isMeleeing && !w->currentlyReloading)
      w->StartReload();
  } else if (w->Ammotype == 2) {
    if (w->CurrentAmmo < w->MaxAmmo && inv->CurrentSecondaryMags >= 1 && !isMeleeing && !w->currentlyReloading)
      w->StartReload();
  } else if (w->Ammotype == 3) {
    if (w->CurrentAmmo < w->MaxAmmo && inv->CurrentBoltActionNShotgunMags >= 1 && w->CurrentAmmo >= 0 &&
        !w->isReloading)
      w->StartReload();
  }
}

void PlayerInput::unarmed() {
  if (eng::Collider* knife = m_control_C2D.get()) knife->setEnabled(true);
  // With the link empty, late animation events and the reload check in update() no longer reach
  // the weapon he let go.
  c_shoot.reset();
  const PlayerMovement* mv = c_movement.get();
  const FixedTouchField* field = mv ? mv->Touchfield.get() : nullptr;
  // Stick and touch field both strike here whatever the scheme, and Melee() is called again on
  // each frame they are held.
  if (Stick_dist >= Stick_Shoot_Threshold || (field && field->Pressed)) {
    Melee();
    isMeleeing = true;
  } else {
    isMeleeing = false;
  }
}

// A value of 1 lasts about 100 frames at 0.01 a frame. The countdown stands still while a reload
// ends the frame early.
void PlayerInput::pinned() {
  if (enemyClose_time > 0) enemyClose_time -= 0.01f;
  if (eng::Animator* a = anim.get()) a->setFloat(kPinned, enemyClose_time);
}

void PlayerInput::Melee() {
  if (eng::Animator* a = anim.get()) {
    a->setLayerWeight(kMeleeLayer, 1);
    a->setTrigger(kMelee);
  }
}

// One event loads one round: with MaxAmmo 8 and 6 loaded, two events fill the weapon and a third
// changes nothing. The magazine count is only tested here, not reduced.
void PlayerInput::Reload() {
  PlayerShoot* w = c_shoot.get();
  const PlayerInventory* inv = c_inventory.get();
  if (!w || !inv) return;
  if (inv->CurrentBoltActionNShotgunMags >= 1 && w->CurrentAmmo < w->MaxAmmo) {
    w->CurrentAmmo += 1;
    if (eng::Text* label = w->AmmoCounter.get()) label->setText(std::to_string(w->CurrentAmmo));
  }
}

void PlayerInput::isNOTShooting() {
  PlayerShoot* w = c_shoot.get();
  if (!w) return;
  w->isShooting = false;
  // The end of a blade's slash: its edge stops cutting.
  if (w->firemode == 5)
    if (eng::Collider* blade = w->Weapon_Collider.get()) blade->setEnabled(false);
}

void PlayerInput::ReloadCheck() {
  if (PlayerShoot* w = c_shoot.get()) w->ReloadCheck();
}

void PlayerInput::Play_Audio_MagIn() {
  if (PlayerShoot* w = c_shoot.get()) play(w->MagIn);
}
void PlayerInput::Play_Audio_MagRelease() {
  if (PlayerShoot* w = c_shoot.get()) play(w->MagRelease);
}
void PlayerInput::Play_Audio_BoltPull() {
  if (PlayerShoot* w = c_shoot.get()) play(w->BoltPull);
}
void PlayerInput::Play_Audio_BoltRelease() {
  if (PlayerShoot* w = c_shoot.get()) play(w->BoltRelease);
}
void PlayerInput::Play_Audio_SlideOpen() {
  if (PlayerShoot* w = c_shoot.get()) play(w->SlideOpen);
}
void PlayerInput::Play_Audio_SlideClose() {
  if (PlayerShoot* w = c_shoot.get()) play(w->SlideClose);
}

}  // namespace game
