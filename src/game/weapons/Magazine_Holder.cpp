#include "game/weapons/Magazine_Holder.h"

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
    if (mag->Capacity <= 0 || mag->Capacity > weapon->MaxAmmo) mag->Fill(weapon->MaxAmmo, weapon->MaxAmmo);
  }
}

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
  invoke("Initiate_Mag_UI", kFirstIconsDelay);
}

void Magazine_Holder::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Magazine_Holder::update() {
  // A magazine destroyed elsewhere is no spare.
  std::erase_if(PM, [](const auto& m) { return !m; });
  std::erase_if(SM, [](const auto& m) { return !m; });
  PM_Count = static_cast<int>(PM.size());
  SM_Count = static_cast<int>(SM.size());
}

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
      MagUIs.emplace_back(icon ? icon->getComponent<eng::Image>() : nullptr);
    }
    eng::Image* image = MagUIs[i].get();
    Magazine* mag = mags[i];
    if (!image || !mag) continue;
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
  MagUIs.clear();
}

eng::Routine Magazine_Holder::DestroyUI(eng::Ref<eng::Object> ui) {
  co_await eng::WaitSeconds(kIconLinger);
  if (eng::Object* o = ui.get()) eng::destroy(o);
}

}  // namespace game
