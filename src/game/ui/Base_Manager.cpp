/*
 * Prepares the base scene in onStart: it finds the player's components first, then uses them for
 * lighting, counters, ammunition and the weapon slot. Magazines are refilled through a delayed
 * ResetMag, and adverts are tried on a repeating timer. A component or object that is not found
 * skips just the steps that need it.
 */
#include "game/ui/Base_Manager.h"

#include "game/economy/Interstitial_Ads.h"

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "engine/ui/canvas.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/weapons/Magazine_Holder.h"

namespace game {

Base_Manager::Base_Manager() {
  expose("ShowAD", [this] { ShowAD(); });
  expose("ResetMags", [this] { ResetMags(); });
  expose("ResetMag", [this] { ResetMag(); });
}

void Base_Manager::onCreate() {
  // A saved count of zero or less is replaced by the default; a positive one is kept.
  if (eng::Prefs::GetInt(PrefKeys::AllowedNumberofEnemy) <= 0)
    eng::Prefs::SetInt(PrefKeys::AllowedNumberofEnemy, PrefKeys::DefaultAllowedNumberofEnemy);
}

void Base_Manager::onStart() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) {
    PI = p->getComponent<PlayerInventory>();
    PM = p->getComponent<PickupManager>();
  }
  if (PlayerInventory* inv = PI.get()) {
    inv->SetMainLight(Global_Lighting.get());
  }
  Canvas_AfterWave = FindWithTag<eng::Canvas>(Tags::Canvas_AfterWave);
  if (eng::Canvas* c = Canvas_AfterWave.get()) c->setEnabled(false);
  if (PickupManager* pm = PM.get()) {
    pm->Gunlocker_C2D = FindWithTag(Tags::Gun_Locker);
    pm->Shop_C2D = FindWithTag(Tags::Shop);
  }
  if (PlayerInventory* inv = PI.get()) inv->Reset_AmmO();
  ia = FindWithTag<Interstitial_Ads>(Tags::Ads_Controller);
  ResetMags();
  invokeRepeating("ShowAD", 1, 50, [this] { ShowAD(); });
  if (Interstitial_Ads* ads = ia.get()) ads->LoadAd();
  if (PickupManager* pm = PM.get()) pm->KeyCode1();
}

void Base_Manager::ShowAD() {
  // A tick that comes before an advert has loaded does nothing, and a later tick tries again.
  if (Interstitial_Ads* ads = ia.get(); ads && ads->adLoaded) ads->ShowAd();
}

// Slot 1 is selected at once, and again when the delayed ResetMag has dealt with the magazines.
void Base_Manager::ResetMags() {
  invoke("ResetMag", 1, [this] { ResetMag(); });
  if (PickupManager* pm = PM.get()) pm->KeyCode1();
}

void Base_Manager::ResetMag() {
  if (Magazine_Holder* holder = Magazine_Holder::SharedInstance.get()) {
    holder->Refill_MagHolder();
    holder->Reset_Mag_Capacity();
  }
  if (PickupManager* pm = PM.get()) pm->KeyCode1();
}

}  // namespace game
