#include "game/weapons/PlayerShoot.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/follow_camera.h"
#include "engine/render/particle_forces.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/PrefKeys.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/Shop_Inventory.h"
#include "game/player/PlayerInput.h"
#include "game/weapons/AtRoutineEnd.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/Sound_Ricochet.h"
#include "game/weapons/WeaponAnim.h"
#include "game/zombies/Armor_Hitpoint.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/Props_Hitpoint.h"

namespace game {

namespace {

// The shop holds the one suppressed-shot clip every weapon shares; away from the base (no shop)
// the same clip is taken by name.
eng::ClipPtr suppressedClip() {
  if (auto* shop = FindWithTag<Shop_Inventory>(Tags::Shop))
    if (shop->suppressed_sound) return shop->suppressed_sound;
  return eng::AudioClips::get(Shop_Inventory::kSuppressedClip);
}

const char* ammoKindLabel(int ammotype) {
  switch (ammotype) {
    case 1: return "Assault Rifle";
    case 2: return "Pistol";
    case 3: return "Shotgun";
    default: return nullptr;
  }
}

template <class T>
T* componentOf(eng::Object* o) {
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

PlayerShoot::PlayerShoot() {
  expose("OnShoot", [this] { OnShoot(); });
  expose("StartReload", [this] { StartReload(); });
  expose("ReloadCheck", [this] { ReloadCheck(); });
  expose("CheckMuzzle_Sound", [this] { CheckMuzzle_Sound(); });
  expose("Magazine_Ejection", [this] { Magazine_Ejection(); });
  expose("Magazine_Ejection_Forced", [this] { Magazine_Ejection_Forced(); });
  expose("Magazine_Background_Check", [this] { Magazine_Background_Check(); });
  expose("CreatePrefs", [this] { CreatePrefs(); });
}

void PlayerShoot::onCreate() {
  if (eng::AudioSource* f = fire.get()) Initial_fire_clip = f->clip;
  item = getComponent<Item>();
  scene = eng::activeScene();
  SR = FindWithTag<Sound_Ricochet>(Tags::Audio_Handler);
  Velocity_Shockwave_Emitter = FindWithTag(Tags::Weapon_Shockwave_Emitter);
  VE = componentOf<eng::VelocityEmitter>(Velocity_Shockwave_Emitter.get());
  Velocity_Shockwave_Max = FindWithTag(Tags::Weapon_Shockwave_Max);
  Velocity_Shockwave_Min = FindWithTag(Tags::Weapon_Shockwave_Min);
  windZone = FindWithTag(Tags::WindZone);
  windZone_component = componentOf<eng::WindZone>(windZone.get());
  Follow_Camera = FindWithTag<eng::FollowCamera>(Tags::Follow_Camera);
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) {
    Player_Inventory = p->getComponent<PlayerInventory>();
    Player_PickupManager = p->getComponent<PickupManager>();
    Player_Input = p->getComponent<PlayerInput>();
    Player_Animator = p->getComponent<eng::Animator>();
  }
  Android_controls = FindWithTag(Tags::Android_Controls);
  m_Results.assign(static_cast<size_t>(std::max(0, penetrating_Power)), eng::RaycastHit2D{});
  shockwaveEnds_.reserve(64);
  if (eng::Object* readout = FindWithTag(Tags::Mag_UI)) {
    if (!Mag_UI) Mag_UI = readout->getComponent<eng::Image>();
    if (!Mag_Text) Mag_Text = readout->getComponentInChildren<eng::Text>(true);
    // The HUD may carry the weapon's own counters under the same read-out, by name.
    auto label = [readout](const char* name) -> eng::Text* {
      eng::Object* o = readout->findChild(name);
      return o ? o->getComponent<eng::Text>() : nullptr;
    };
    if (!AmmoCounter) AmmoCounter = label("AmmoCounter");
    if (!MagsCounter) MagsCounter = label("MagsCounter");
    if (!AmmoType) AmmoType = label("AmmoType");
  }
  if (eng::SpriteRenderer* flash = MuzzleFlash.get()) flash->color.a = 0;
}

void PlayerShoot::onStart() {
  CheckMuzzle_Sound();
  MH = Magazine_Holder::SharedInstance;
}

// Taken in hand: the HUD's labels are shared by every weapon, so they show this one's counts and
// kind from now on, whatever the weapon held before left in them.
void PlayerShoot::onEnable() {
  shownAmmo_ = shownMags_ = shownMagText_ = -1;
  showKind();
}

void PlayerShoot::showKind() {
  if (eng::Text* kind = AmmoType.get())
    if (const char* label = ammoKindLabel(Ammotype))
      if (kind->text != label) kind->setText(label);
}

// ---- every frame ----

void PlayerShoot::update() {
  updateReadouts();
  if (shakeTimer > 0) {
    shakeTimer -= eng::deltaTime();
    const float t = shakeTimerTotal > 0 ? std::clamp(1 - shakeTimer / shakeTimerTotal, 0.0f, 1.0f) : 1.0f;
    if (eng::FollowCamera* cam = Follow_Camera.get()) cam->noiseAmplitude = startingIntensity * (1 - t);
  }
  eng::Animator* anim = Player_Animator.get();
  if (isReloading) {
    setLayerWeight(anim::kWeaponLayer, 1);
    recoil = 0;
    if (anim) anim->setFloat(anim::kRecoil, 0);
    return;
  }
  const PlayerInput* input = Player_Input.get();
  if (input && input->enemyClose) {
    if (NearCheck_num < 1) NearCheck_num += 0.05f;
  } else if (NearCheck_num > 0) {
    NearCheck_num -= 0.05f;
  }
  // A blade's slash plays at full weight while its edge is live (from the strike to the slash's
  // end, isNOTShooting), whoever is near: at the close-quarters weight it would hardly show with
  // no zombie about, and at 0 its end event would stay silent.
  const eng::Collider* edge = firemode == 5 ? Weapon_Collider.get() : nullptr;
  setLayerWeight(anim::kMeleeLayer, edge && edge->enabled() ? 1.0f : NearCheck_num);
  if (anim) anim->setFloat(anim::kNearCheck, NearCheck_num);
  if (isShooting) {
    setLayerWeight(anim::kWeaponLayer, 1);
  } else {
    setLayerWeight(anim::kWeaponLayer, 0);
    recoil = recoil > 0 ? recoil - 0.5f : 0.0f;
  }
  if (anim) anim->setFloat(anim::kRecoil, recoil);

  // Spare magazines are the slot's, as the icon row beside the counter shows them.
  int mags = shownMags_;
  if (Ammotype == 1 || Ammotype == 2) {
    if (const Magazine_Holder* mh = MH.get()) mags = mh->SpareCount(FireType);
  } else if (Ammotype == 3) {
    if (const PlayerInventory* inv = Player_Inventory.get()) mags = inv->CurrentBoltActionNShotgunMags;
  }
  if (mags != shownMags_) {
    shownMags_ = mags;
    if (eng::Text* t = MagsCounter.get()) t->setText(std::to_string(mags));
  }
  if (const PlayerInventory* inv = Player_Inventory.get())
    if (inv->CurrentBoltActionNShotgunMags <= 0) setReloadCheck(false);
}

void PlayerShoot::updateReadouts() {
  if (CurrentAmmo != shownAmmo_) {
    shownAmmo_ = CurrentAmmo;
    if (eng::Text* t = AmmoCounter.get()) t->setText(std::to_string(CurrentAmmo));
  }
  CheckMagPercentage();
}

void PlayerShoot::onTriggerStay(eng::Collider* other) {
  if (!isActiveAndEnabled() || !other) return;
  if (!CompareTag(other, Tags::Enemy) && !CompareTag(other, Tags::Armor)) return;
  if (PlayerInput* input = Player_Input.get()) input->enemyClose = true;
}

void PlayerShoot::onTriggerExit(eng::Collider* other) {
  if (!isActiveAndEnabled() || !other) return;
  if (!CompareTag(other, Tags::Enemy) && !CompareTag(other, Tags::Armor)) return;
  if (PlayerInput* input = Player_Input.get()) input->enemyClose = false;
}

// ---- firing ----

void PlayerShoot::reload() {
  if (!currentlyReloading) StartReload();
}

void PlayerShoot::OnShoot() {
  // Weapons made in the base are for show: they never fire there.
  if (scene.name() == kBaseScene) return;

  PlayerInput* input = Player_Input.get();
  const PlayerInventory* inv = Player_Inventory.get();
  if ((Ammotype == 1 || Ammotype == 2) && (FireType == 1 || FireType == 2)) {
    const Magazine_Holder* mh = MH.get();
    const int spares = mh ? (FireType == 1 ? mh->PM_Count : mh->SM_Count) : 0;
    if (!Current_Magazine) return reload();
    if (spares <= 0) {
      if (CurrentAmmo <= 0) {
        if (input) {
          input->Melee();
          input->isMeleeing = true;
        }
        return;
      }
    } else if (CurrentAmmo <= 0) {
      // With spares in the holder an empty weapon reloads from them: it never fires a round it
      // does not have, whatever the carried-magazine count says.
      return reload();
    }
  } else if (Ammotype == 3) {
    const int stock = inv ? inv->CurrentBoltActionNShotgunMags : 0;
    if (stock <= 0) {
      if (CurrentAmmo <= 0) {
        if (input) {
          input->isMeleeing = true;
          input->Melee();
        }
        return;
      }
    } else if (CurrentAmmo <= 0) {
      if (CurrentAmmo == 0 && !isReloading) isLoadable = true;
      StartReload();
      return;
    }
  }

  eng::Animator* anim = Player_Animator.get();
  switch (firemode) {
    case 1:
      fireRound();
      break;
    case 2:
      isBurstFiring = true;
      if (rateAllows()) startRoutine(BurstFire(BulletCount));
      break;
    case 3:
      if (rateAllows()) {
        setReloadCheck(false);
        Shoot();
        CurrentAmmo -= 1;
        SpentCasing();
        for (int i = 0; i < kPumpExtraRays; ++i) Shoot_PumpandBolt_Action();
        if (anim) anim->setTrigger(anim::kShoot);
      }
      break;
    case 4:
      if (rateAllows()) {
        setReloadCheck(false);
        fireRound();
      }
      break;
    case 5:
      setLayerWeight(anim::kMeleeLayer, 1);
      if (anim) anim->setTrigger(anim::kShoot);
      if (eng::Collider* blade = Weapon_Collider.get()) blade->setEnabled(true);
      isShooting = true;
      return;
    default:
      break;
  }
  if (rateAllows()) fireRound();
}

bool PlayerShoot::rateAllows() {
  const double now = eng::timeState().time;
  // Frame times add up in double with tiny errors: a round due at this frame's time is not put off
  // to the next one by them.
  constexpr double kSlack = 1e-6;
  if (now + kSlack < timeFire) return false;
  const double interval = 1.0 / static_cast<double>(fireRate);  // fireRate 0: once, then never
  // In sustained fire the next round is timed from when this one was due, not from the frame that
  // fired it, so the part of a frame the timer overshot is carried and the mean rate is fireRate
  // at any frame rate. After a pause the timing starts afresh from now.
  const double frame = static_cast<double>(eng::deltaTime());
  timeFire = (now - timeFire <= frame + kSlack ? timeFire : now) + interval;
  return true;
}

void PlayerShoot::fireRound() {
  Shoot();
  CurrentAmmo -= 1;
  SpentCasing();
  if (eng::Animator* anim = Player_Animator.get()) anim->setTrigger(anim::kShoot);
}

void PlayerShoot::Shoot() {
  isShooting = true;
  if (recoil < 1) {
    recoil += recoil_multiplier;
    if (Grip) recoil -= 0.1f;
    if (Optic) recoil -= 0.1f;
    if (Muzzle) recoil -= 0.1f;
  }
  if (eng::AudioSource* f = fire.get()) f->play();
  if (eng::Animator* anim = Player_Animator.get()) anim->setTrigger(anim::kShoot);
  const eng::Transform* tip = weaponTip.get();
  const eng::Transform* aim = weaponRange.get();
  if (tip && aim) ShootRay(tip->position2(), aim->position2());
  if (!PSs.empty()) {
    const size_t pick = static_cast<size_t>(eng::randomRange(0, 2));
    if (pick < PSs.size())
      if (eng::ParticleSystem* ps = PSs[pick].get()) ps->play();
  }
}

void PlayerShoot::Shoot_PumpandBolt_Action() {
  const eng::Transform* tip = weaponTip.get();
  const eng::Transform* aim = weaponRange.get();
  if (!tip || !aim) return;
  const eng::Vec2 target = aim->position2() + eng::Vec2(0, eng::randomRange(-kPumpSpread, kPumpSpread));
  ShootRay(tip->position2(), target);
}

eng::Routine PlayerShoot::BurstFire(int burstSize) {
  for (int i = 0; i < burstSize; ++i) {
    // A released trigger skips the rest of the burst; the waits still run out.
    if (isBurstFiring && CurrentAmmo >= 1) fireRound();
    co_await eng::WaitSeconds(timeBetweenShots);
  }
}

void PlayerShoot::ShootRay(eng::Vec2 origin, eng::Vec2 direction) {
  const int n = m_Results.empty() ? 0
                                  : eng::Physics2D::raycastNonAlloc(origin, direction - origin, std::span(m_Results),
                                                                    eng::kUnlimited, WhatToHit);
  PickupManager* fx = Player_PickupManager.get();
  const eng::Transform* tip = weaponTip.get();
  const eng::Vec2 muzzle = tip ? tip->position2() : origin;
  // The marker shows on armour at the far end of a ray that went through more than one thing.
  const eng::RaycastHit2D* last = n > 1 ? &m_Results[static_cast<size_t>(n - 1)] : nullptr;
  const bool armourLast = last && CompareTag(last->object, Tags::Armor);
  for (int i = 0; i < n; ++i) {
    const eng::RaycastHit2D& hit = m_Results[static_cast<size_t>(i)];
    eng::Object* struck = hit.object;
    if (!struck) continue;
    Hitpoint = hit.point;
    Hit_transform = &struck->transform();
    if (struck->compareTag(Tags::Prop)) {
      if (Props_Hitpoint* prop = struck->getComponent<Props_Hitpoint>()) prop->Damage(damage, hitForce);
      eng::log::info("Props_HIT!!");
    }
    if (struck->compareTag(Tags::Armor)) {
      if (Armor_Hitpoint* plate = struck->getComponent<Armor_Hitpoint>()) plate->Hit(damage, hitForce);
      eng::log::info("ARMOR_HIT!");
    }
    if (struck->compareTag(Tags::Enemy)) {
      eng::log::info("Hit");
      if (fx) fx->Hit_Effect_Particle(Hitpoint, origin);
      if (game::Hitpoint* limb = struck->getComponent<game::Hitpoint>()) limb->Damage(damage, hitForce);
      if (fx) {
        if (Wound_Category == 1) {
          fx->DestructionFX_small(Hitpoint, Hit_transform.get());
        } else if (Wound_Category == 3) {
          fx->DestructionFX_big(Hitpoint, Hit_transform.get());
        } else {
          fx->DestructionFX(Hitpoint, Hit_transform.get());
        }
      }
    } else {
      if (fx) fx->Hit_Effect_Particle_non_wound(Hitpoint, origin);
      if (Sound_Ricochet* sound = SR.get()) sound->SoundEffect_Ricochet();
    }
    if (fx) fx->BulletLine(Hitpoint, muzzle);
    if (armourLast && fx) fx->Hit_Indication(last->point);
  }
  if (n == 0 && fx) fx->BulletLine(direction, muzzle);
}

void PlayerShoot::SpentCasing() {
  Shockwave_Emitter();
  PickupManager* fx = Player_PickupManager.get();
  const eng::Transform* ejector = CasingEjector.get();
  if (!fx || !ejector) return;
  const eng::Vec2 at = ejector->position2();
  const eng::Vec3 scale = ejector->localScale();
  switch (Caliber_Category) {
    case 1: fx->small_SpentCasing(at, scale); break;
    case 3: fx->large_SpentCasing(at, scale); break;
    case 4: fx->shell_SpentCasing(at, scale); break;
    default: fx->medium_SpentCasing(at, scale); break;
  }
}

void PlayerShoot::Shockwave_Emitter() {
  if (eng::Object* wind = windZone.get())
    if (const eng::Transform* tip = weaponTip.get()) wind->transform().setPosition(tip->position());
  if (eng::WindZone* w = windZone_component.get()) w->windMain = kShockwaveStrength;
  Velocity_Randomizer = eng::randomRange(0, 2);
  if (eng::VelocityEmitter* ve = VE.get())
    ve->customVelocity.x = Velocity_Randomizer == 1 ? -kShockwaveVelocity : kShockwaveVelocity;
  // Every round's blast swells the emitter now and ends a second later, even while later rounds
  // still fire. One routine serves all the rounds of a burst, so firing does not start one each.
  eng::Object* emitter = Velocity_Shockwave_Emitter.get();
  if (emitter && Velocity_Shockwave_Max)
    emitter->transform().setLocalScale(Velocity_Shockwave_Max->transform().localScale());
  if (shockwaveNext_ > 0 && shockwaveNext_ == shockwaveEnds_.size()) {
    shockwaveEnds_.clear();
    shockwaveNext_ = 0;
  }
  shockwaveEnds_.push_back(eng::gameTime() + kShockwaveSeconds);
  if (!shockwaveRunning_) startRoutine(Shockwave(kShockwaveSeconds));
}

eng::Routine PlayerShoot::Shockwave(float duration) {
  eng::Object* emitter = Velocity_Shockwave_Emitter.get();
  if (emitter && Velocity_Shockwave_Max)
    emitter->transform().setLocalScale(Velocity_Shockwave_Max->transform().localScale());
  if (shockwaveNext_ == shockwaveEnds_.size()) shockwaveEnds_.push_back(eng::gameTime() + duration);
  shockwaveRunning_ = true;
  AtRoutineEnd idle([self = eng::Ref<PlayerShoot>(this)] {
    PlayerShoot* s = self.get();
    if (!s) return;
    s->shockwaveRunning_ = false;
    // Put away mid-blast: the blast ends now rather than never.
    if (s->shockwaveNext_ < s->shockwaveEnds_.size()) {
      if (eng::Object* e = s->Velocity_Shockwave_Emitter.get())
        if (s->Velocity_Shockwave_Min) e->transform().setLocalScale(s->Velocity_Shockwave_Min->transform().localScale());
      if (eng::WindZone* w = s->windZone_component.get()) w->windMain = 0;
    }
    s->shockwaveEnds_.clear();
    s->shockwaveNext_ = 0;
  });
  while (shockwaveNext_ < shockwaveEnds_.size()) {
    const float wait = shockwaveEnds_[shockwaveNext_] - eng::gameTime();
    if (wait > 0) co_await eng::WaitSeconds(wait);
    ++shockwaveNext_;
    emitter = Velocity_Shockwave_Emitter.get();
    if (emitter && Velocity_Shockwave_Min)
      emitter->transform().setLocalScale(Velocity_Shockwave_Min->transform().localScale());
    if (eng::WindZone* w = windZone_component.get()) w->windMain = 0;
  }
}

void PlayerShoot::ShakeCamera(float intensity, float time) {
  if (eng::FollowCamera* cam = Follow_Camera.get()) cam->noiseAmplitude = intensity;
  startingIntensity = intensity;
  shakeTimer = time;
  shakeTimerTotal = time;
}

void PlayerShoot::CheckMuzzle_Sound() {
  eng::AudioSource* f = fire.get();
  if (!f) return;
  if (Suppressed && Muzzled) {
    f->clip = suppressedClip();
    f->pitch = 3;
  } else {
    f->clip = Initial_fire_clip;
    f->pitch = 1;
  }
}

void PlayerShoot::CreatePrefs() { eng::Prefs::SetString(PrefKeys::PREFS, "TRUE!"); }

void PlayerShoot::setLayerWeight(int layer, float weight) {
  if (eng::Animator* anim = Player_Animator.get())
    if (layer < anim->layerCount()) anim->setLayerWeight(layer, weight);
}

void PlayerShoot::setReloadCheck(bool on) {
  if (eng::Animator* anim = Player_Animator.get()) anim->setBool(anim::kReloadCheck, on);
}

}  // namespace game
