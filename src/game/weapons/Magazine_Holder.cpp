/*
 * Keeps the spare magazines in two lists, PM for primary and SM for secondary, and shows one of
 * them as a row of icons. Fire type 2 selects SM and any other value PM. TakeFirst draws from the
 * front, and magazines come back at either end. update drops dead references and refreshes the
 * counts, so several of the changing calls run it directly. Icons match magazines by index and
 * Initiate_Mag_UI only adds them, so after a list has shrunk DestroyAll_MagUI must come first.
 */
#include "game/weapons/Magazine_Holder.h"

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/weapons/PlayerShoot.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"

namespace game {

namespace {

// Only the round count is zeroed; the percentages keep their values until they are recomputed. A
// zeroed magazine is one that fitTo will fill.
template <class M>
void resetCapacity(std::vector<eng::Ref<M>>& list) {
  for (auto& m : list)
    if (M* mag = m.get()) mag->Capacity = 0;
}

// Empty magazines, or ones holding more than the slot's weapon takes, are filled for it.
template <class M>
void fitTo(std::vector<eng::Ref<M>>& list, const PlayerShoot* weapon) {
  if (!weapon) return;
  for (auto& m : list) {
    M* mag = m.get();
    if (!mag) continue;
    // For a weapon taking 30, counts of 0 and 45 both become 30, while 12 stays 12.
    if (mag->Capacity <= 0 || mag->Capacity > weapon->MaxAmmo) mag->Fill(weapon->MaxAmmo, weapon->MaxAmmo);
  }
}

// The oldest live magazine of the list, taken out of it.
template <class M>
M* takeFirst(std::vector<eng::Ref<M>>& list) {
  while (!list.empty()) {
    M* m = list.front().get();
    // Erased whether live or dead, so dead entries are discarded on the way and the loop must end.
    list.erase(list.begin());
    if (m) return m;
  }
  return nullptr;
}

template <class M>
bool removeFrom(std::vector<eng::Ref<M>>& list, const Magazine* m) {
  auto it = std::find_if(list.begin(), list.end(), [m](const auto& r) { return r.get() == m; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Adds at most one magazine a call, so Refill_MagHolder repeats it: with room for 4 and 1 present,
// three passes add and the fourth returns at the size check.
template <class M>
void topUp(std::vector<eng::Ref<M>>& list, const eng::Template& prefab, eng::Object* holder, int capacity) {
  if (static_cast<int>(list.size()) >= capacity) return;
  eng::Object* copy = prefab.instantiate(holder);
  if (M* mag = copy ? copy->getComponent<M>() : nullptr) list.emplace_back(mag);
}

}  // namespace

Magazine_Holder::Magazine_Holder() {
  expose("Refill_MagHolder", [this] { Refill_MagHolder(); });
  expose("Reset_Mag_Capacity", [this] { Reset_Mag_Capacity(); });
  expose("Check_PrimaryWeapon_Mag_Capacity", [this] { Check_PrimaryWeapon_Mag_Capacity(); });
  expose("Check_SecondaryWeapon_Mag_Capacity", [this] { Check_SecondaryWeapon_Mag_Capacity(); });
  expose("Reset_Mags", [this] { Reset_Mags(); });
  expose("Initiate_Mag_UI", [this] { Initiate_Mag_UI(); });
  expose("DestroyAll_MagUI", [this] { DestroyAll_MagUI(); });
}

void Magazine_Holder::onCreate() { SharedInstance = this; }

void Magazine_Holder::onStart() {
  SharedInstance = this;
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) Player_PickupManager = p->getComponent<PickupManager>();
  if (eng::Object* row = FindWithTag(Tags::Mags_UI_Holder)) MagUI_Holder = &row->transform();
  // A weapon must be in hand when the delay ends, or the call returns without making icons.
  invoke("Initiate_Mag_UI", kFirstIconsDelay);
}

void Magazine_Holder::onDestroy() {
  // Only the holder that is still the shared one clears the reference, so a newer holder's entry
  // survives.
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Magazine_Holder::update() {
  // A magazine destroyed elsewhere is no spare.
  std::erase_if(PM, [](const auto& m) { return !m; });
  std::erase_if(SM, [](const auto& m) { return !m; });
  PM_Count = static_cast<int>(PM.size());
  SM_Count = static_cast<int>(SM.size());
}

// Null for a missing player, a slot past the end, an empty slot or an object without PlayerShoot;
// fitTo then changes nothing.
PlayerShoot* Magazine_Holder::slotShoot(size_t slot) const {
  PickupManager* pm = Player_PickupManager.get();
  if (!pm || slot >= pm->weapons.size()) return nullptr;
  eng::Object* w = pm->weapons[slot].get();
  return w ? w->getComponent<PlayerShoot>() : nullptr;
}

PlayerShoot* Magazine_Holder::currentShoot() const {
  PickupManager* pm = Player_PickupManager.get();
  eng::Object* w = pm ? pm->currentWeapon.get() : nullptr;
  return w ? w->getComponent<PlayerShoot>() : nullptr;
}

void Magazine_Holder::Refill_MagHolder() {
  for (int i = 0; i < Magazine_Holder_Capacity; ++i) {
    topUp(PM, PrimaryMag_Prefab, object(), Magazine_Holder_Capacity);
    topUp(SM, SecondaryMag_Prefab, object(), Magazine_Holder_Capacity);
  }
  update();
}

void Magazine_Holder::Reset_Mag_Capacity() {
  resetCapacity(PM);
  resetCapacity(SM);
}

void Magazine_Holder::Check_PrimaryWeapon_Mag_Capacity() { fitTo(PM, slotShoot(0)); }

void Magazine_Holder::Check_SecondaryWeapon_Mag_Capacity() { fitTo(SM, slotShoot(1)); }

void Magazine_Holder::Reset_Mags() {
  PlayerShoot* current = currentShoot();
  if (!current) return;
  for (auto& m : PM)
    if (Primary_Magazine* mag = m.get()) mag->Fill(current->MaxAmmo, current->MaxAmmo);
  for (auto& m : SM)
    if (Secondary_Magazine* mag = m.get()) mag->Fill(current->MaxAmmo, current->MaxAmmo);
}

void Magazine_Holder::Initiate_Mag_UI() {
  PlayerShoot* current = currentShoot();
  if (!current) return;
  std::vector<Magazine*> mags;
  if (current->FireType == 2) {
    for (auto& m : SM) mags.push_back(m.get());
  } else {
    for (auto& m : PM) mags.push_back(m.get());
  }
  // Without a HUD row there is nowhere to show icons.
  eng::Object* row = MagUI_Holder ? MagUI_Holder->object() : nullptr;
  if (!row) return;
  for (size_t i = 0; i < mags.size(); ++i) {
    // One icon per magazine: an icon is made only where the row has none yet.
    if (i >= MagUIs.size()) {
      eng::Object* icon = MagUI_Prefab.instantiate(row);
      // A failed icon still takes an entry, which keeps MagUIs in step with the magazine index.
      MagUIs.emplace_back(icon ? icon->getComponent<eng::Image>() : nullptr);
    }
    eng::Image* image = MagUIs[i].get();
    Magazine* mag = mags[i];
    if (!image || !mag) continue;
    // The fill runs from 0 to 1: 12 rounds of 30 give 40 percent, stored as 0.4.
    image->setFillAmount(mag->decimal_Percentage);
    eng::Transform& t = image->transform();
    if (t.childCount() > 0)
      if (auto* label = t.child(0)->object()->getComponentInChildren<eng::Text>(true))
        label->setText(std::to_string(mag->Capacity));
  }
}

void Magazine_Holder::DestroyAll_MagUI() {
  for (auto& icon : MagUIs) {
    eng::Image* image = icon.get();
    if (!image) continue;
    // Hidden at once, so the row never shows the old icons beside the new ones.
    image->object()->setActive(false);
    startRoutine(DestroyUI(eng::Ref<eng::Object>(image->object())));
  }
  // Emptied while the old icons still wait for destruction, so Initiate_Mag_UI can build a new row
  // straight away.
  MagUIs.clear();
}

// Takes a reference, not a raw pointer, because the icon may be gone before the wait ends.
eng::Routine Magazine_Holder::DestroyUI(eng::Ref<eng::Object> ui) {
  co_await eng::WaitSeconds(kIconLinger);
  if (eng::Object* o = ui.get()) eng::destroy(o);
}

}  // namespace game

namespace game {

// Counts live entries itself, since PM_Count and SM_Count are only as fresh as the last update.
int Magazine_Holder::SpareCount(int fireType) const {
  auto live = [](const auto& list) {
    int n = 0;
    for (const auto& m : list) n += m ? 1 : 0;
    return n;
  };
  return fireType == 2 ? live(SM) : live(PM);
}

// Null when the list holds no live magazine. The one returned is no longer a spare, but its object
// is left as it was.
Magazine* Magazine_Holder::TakeFirst(int fireType) {
  if (fireType == 2) return takeFirst(SM);
  return takeFirst(PM);
}

void Magazine_Holder::PutFront(int fireType, Magazine* m) {
  if (!m) return;
  if (fireType == 2) {
    if (auto* s = dynamic_cast<Secondary_Magazine*>(m)) SM.emplace(SM.begin(), s);
  } else if (auto* p = dynamic_cast<Primary_Magazine*>(m)) {
    PM.emplace(PM.begin(), p);
  }
  update();
}

// Callers must go on with the returned pointer: on a mismatch of kind m's object is destroyed and
// another takes its place, or null comes back if that could not be made.
Magazine* Magazine_Holder::PutBack(int fireType, Magazine* m) {
  if (!m) return nullptr;
  m->object()->setParent(object());
  const bool secondary = fireType == 2;
  Magazine* kept = m;
  auto* p = dynamic_cast<Primary_Magazine*>(m);
  auto* s = dynamic_cast<Secondary_Magazine*>(m);
  if (secondary ? !s : !p) {
    // A pistol carried in slot 1 came with a pistol magazine (or a rifle in slot 2 with a rifle
    // one): its rounds go on in a magazine of the slot's kind.
    eng::Object* copy = (secondary ? SecondaryMag_Prefab : PrimaryMag_Prefab).instantiate(object());
    Magazine* same = copy ? copy->getComponent<Magazine>() : nullptr;
    if (!same) {
      if (copy) eng::destroy(copy);
      eng::destroy(m->object());
      return nullptr;
    }
    // Both numbers are copied before the old object goes, so 7 rounds of 15 stay 7 of 15.
    same->Fill(m->Capacity, static_cast<int>(m->MaxAmmo));
    eng::destroy(m->object());
    kept = same;
    // Cast again for the replacement; with the old results neither list below would accept it.
    p = dynamic_cast<Primary_Magazine*>(same);
    s = dynamic_cast<Secondary_Magazine*>(same);
  }
  if (secondary && s) SM.emplace_back(s);
  if (!secondary && p) PM.emplace_back(p);
  update();
  return kept;
}

// True only when m was in the list for that fire type; its object is not destroyed.
bool Magazine_Holder::Remove(int fireType, Magazine* m) {
  const bool gone = fireType == 2 ? removeFrom(SM, m) : removeFrom(PM, m);
  if (gone) update();
  return gone;
}

}  // namespace game
