// The magazines and reloads of PlayerShoot: the magazine reload of rifles and pistols, the
// loose-round reload and the single-round load of shotguns and bolt-action rifles, the magazine
// read-out, and dropped magazines.
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/weapons/AtRoutineEnd.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/PlayerShoot.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"
#include "game/weapons/WeaponAnim.h"

namespace game {

Magazine* PlayerShoot::magazineIn() const {
  eng::Object* m = Current_Magazine.get();
  return m ? m->getComponent<Magazine>() : nullptr;
}

void PlayerShoot::StartReload() {
  if (Ammotype == 3) {
    if (isLoadable && CurrentAmmo >= 1 && CurrentAmmo < MaxAmmo) {
      reloadRoutine_ = startRoutine(Load());
    } else {
      reloadRoutine_ = startRoutine(Reload());
      isLoadable = false;
    }
  } else if (Ammotype == 1 || Ammotype == 2) {
    reloadRoutine_ = startRoutine(Reload2());
    isLoadable = false;
  }
}

eng::Routine PlayerShoot::Reload2() {
  Magazine_Holder* mh = MH.get();
  const bool empty = CurrentAmmo <= 0;
  const bool roundByRound = firemode == 3 || firemode == 4;
  const int slot = FireType;
  // A magazine holding nothing but the chambered round is not put back (an empty magazine never
  // counts as a spare), so such a reload, like an empty one, needs another spare in the slot's
  // list. Without one the weapon keeps what it holds; empty, the next pull strikes with the knife.
  const bool spent = empty || CurrentAmmo - 1 < 1;
  if (!mh || (spent && !roundByRound && mh->SpareCount(slot) == 0)) co_return;

  mh->DestroyAll_MagUI();
  isShooting = false;
  isReloading = true;
  currentlyReloading = true;
  isLoadable = false;
  eng::log::info("Reloading...");
  eng::Animator* anim = Player_Animator.get();
  if (empty) {
    if (anim) anim->setTrigger(anim::kReload);
    Reload_TIME = reloadTime;
  } else {
    if (anim) anim->setTrigger(anim::kReloadTactical);
    Reload_TIME = reloadTime_Tactical;
  }
  setLayerWeight(anim::kWeaponLayer, 1);

  reloadSlot_ = slot;
  reloadOut_ = Current_Magazine;
  reloadOutListed_ = false;
  if (roundByRound) {
    // The magazine stays where it is; the reference moves on to the next one.
    setReloadCheck(true);
  } else if (!spent) {
    // Back to the end of the slot's list with what is left in it; one round stays in the chamber.
    if (Magazine* m = magazineIn()) {
      m->Fill(CurrentAmmo - 1, MaxAmmo);
      Magazine* listed = mh->PutBack(slot, m);
      reloadOut_ = listed ? listed->object() : nullptr;
      reloadOutListed_ = listed != nullptr;
    }
  }
  // A spent magazine is set aside and thrown away when the new one is in (or goes back in if the
  // reload is called off).
  Current_Magazine.reset();

  Magazine* next = mh->TakeFirst(slot);
  reloadIn_ = next ? next->object() : nullptr;
  Current_Magazine = reloadIn_;
  if (CurrentAmmo >= MaxAmmo) setReloadCheck(false);

  AtRoutineEnd finish([self = eng::Ref<PlayerShoot>(this), empty, roundByRound, cancels = reloadCancels_] {
    PlayerShoot* s = self.get();
    if (!s || s->reloadCancels_ != cancels) return;
    if (!roundByRound) {
      const Magazine* m = s->magazineIn();
      const int capacity = m ? m->Capacity : 0;
      s->CurrentAmmo = empty ? capacity : capacity + 1;
      eng::Object* out = s->reloadOut_.get();
      if (out && !s->reloadOutListed_ && out != s->Current_Magazine.get()) eng::destroy(out);
    }
    s->reloadOut_.reset();
    s->reloadIn_.reset();
    s->reloadRoutine_ = 0;
    if (Magazine_Holder* holder = s->MH.get()) holder->Initiate_Mag_UI();
    s->isReloading = false;
    s->currentlyReloading = false;
    s->isLoadable = true;
    s->isShooting = false;
  });
  co_await eng::WaitSeconds(Reload_TIME);
}

eng::Routine PlayerShoot::Reload() {
  isShooting = false;
  isReloading = true;
  isLoadable = false;
  eng::log::info("Reloading...");
  if (eng::Animator* anim = Player_Animator.get()) anim->setTrigger(anim::kReload);
  Reload_TIME = reloadTime;
  setLayerWeight(anim::kWeaponLayer, 1);
  const bool roundByRound = firemode == 3 || firemode == 4;
  if (roundByRound) {
    // The looping reload animation loads the rounds through its events.
    setReloadCheck(true);
  } else if (CurrentAmmo <= 0) {
    dropMagazine();
  }
  if (CurrentAmmo >= MaxAmmo) setReloadCheck(false);

  AtRoutineEnd finish([self = eng::Ref<PlayerShoot>(this), roundByRound, cancels = reloadCancels_] {
    PlayerShoot* s = self.get();
    if (!s || s->reloadCancels_ != cancels) return;
    if (!roundByRound) s->CurrentAmmo = s->CurrentAmmo > 0 ? s->MaxAmmo + 1 : s->MaxAmmo;
    s->isReloading = false;
    s->isLoadable = true;
    s->isShooting = false;
  });
  co_await eng::WaitSeconds(Reload_TIME);
}

eng::Routine PlayerShoot::Load() {
  setReloadCheck(true);
  isReloading = true;
  eng::log::info("loading...");
  if (eng::Animator* anim = Player_Animator.get()) anim->setTrigger(anim::kLoad);
  setLayerWeight(anim::kWeaponLayer, 1);
  if (PlayerInventory* inv = Player_Inventory.get()) inv->DecreaseAmmo();
  CurrentAmmo += 1;
  updateReadouts();

  AtRoutineEnd finish([self = eng::Ref<PlayerShoot>(this), cancels = reloadCancels_] {
    PlayerShoot* s = self.get();
    if (s && s->reloadCancels_ == cancels) s->isReloading = false;
  });
  co_await eng::WaitSeconds(loadTime);
}

void PlayerShoot::CancelReload() {
  if (!isReloading && !currentlyReloading) return;
  // Every routine started before this leaves the weapon alone when it ends.
  ++reloadCancels_;
  if (reloadRoutine_) stopRoutine(reloadRoutine_);
  reloadRoutine_ = 0;
  Magazine_Holder* mh = MH.get();
  if (!mh) mh = Magazine_Holder::SharedInstance.get();
  if (currentlyReloading) {
    // The magazine taken in goes back to the head of its list, the one taken out comes back in.
    Magazine* in = reloadIn_ ? reloadIn_->getComponent<Magazine>() : nullptr;
    Magazine* out = reloadOut_ ? reloadOut_->getComponent<Magazine>() : nullptr;
    if (mh) {
      if (out && reloadOutListed_) mh->Remove(reloadSlot_, out);
      if (in && in != out) mh->PutFront(reloadSlot_, in);
    }
    Current_Magazine = out ? out->object() : nullptr;
    if (mh) mh->Initiate_Mag_UI();
  }
  reloadOut_.reset();
  reloadIn_.reset();
  reloadOutListed_ = false;
  setReloadCheck(false);
  isReloading = false;
  currentlyReloading = false;
  isLoadable = true;
  isShooting = false;
  eng::log::info("Reload cancelled");
}

void PlayerShoot::ReloadCheck() { setReloadCheck(false); }

void PlayerShoot::CheckMagPercentage() {
  // Shotguns and bolt-action rifles have no magazine: the read-out shows their loaded rounds, so it
  // never keeps the count of the weapon held before.
  if (Current_Magazine || Ammotype == 3) {
    Ammo_Percentage = MaxAmmo > 0 ? static_cast<float>(CurrentAmmo) / static_cast<float>(MaxAmmo) * 100.0f : 0.0f;
    decimal_Percentage = Ammo_Percentage * 0.01f;
    if (eng::Image* fill = Mag_UI.get()) fill->setFillAmount(decimal_Percentage);
    if (CurrentAmmo != shownMagText_) {
      shownMagText_ = CurrentAmmo;
      if (eng::Text* t = Mag_Text.get()) t->setText(std::to_string(CurrentAmmo));
    }
  } else {
    CurrentAmmo = 0;
  }
}

eng::Object* PlayerShoot::dropMagazine() {
  eng::Transform* ejector = MagazineEjector.get();
  if (!ejector || !MagazinePrefab) return nullptr;
  eng::Object* copy = MagazinePrefab.instantiate(ejector->position(), ejector->rotation());
  if (!copy) return nullptr;
  // The dropped magazine faces the soldier's way.
  const float facing = Player ? Player->transform().localScale().x : 0.0f;
  if (facing == 1.0f || facing == -1.0f) {
    const eng::Vec3 s(facing, ejector->localScale().y, ejector->localScale().z);
    ejector->setLocalScale(s);
    copy->transform().setLocalScale(s);
  }
  return copy;
}

void PlayerShoot::Magazine_Ejection() { dropMagazine(); }

void PlayerShoot::Magazine_Ejection_Forced() {
  eng::Object* copy = dropMagazine();
  eng::Rigidbody2D* body = copy ? copy->getComponent<eng::Rigidbody2D>() : nullptr;
  const eng::Transform* tip = weaponTip.get();
  if (!body || !tip) return;
  body->addForce(tip->position2() - copy->transform().position2(), eng::ForceMode::Impulse);
  body->addAngularImpulse(5);
}

void PlayerShoot::Magazine_Background_Check() {
  Magazine_Holder* mh = MH.get();
  if (!mh) mh = Magazine_Holder::SharedInstance.get();
  if (mh && (FireType == 1 || FireType == 2))
    if (Magazine* first = mh->TakeFirst(FireType)) eng::destroy(first->object());
  if (FireType == 1 || FireType == 2) {
    // The magazine the weapon held belongs to no list any more: it goes too.
    if (eng::Object* own = Current_Magazine.get()) eng::destroy(own);
    Current_Magazine.reset();
  }
}

}  // namespace game
