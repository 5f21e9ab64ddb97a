/*
 * Keeps the stored weapons, their cards and their items in three parallel lists, so an index means
 * the same weapon in each. onStart() rebuilds the lists from the saved ids, deposit() takes a
 * weapon from the player's slots, and SelectWeapon() hands one back through ChooseWeapon(). Both
 * write the ids again with SaveInventory(), and fillCard() renumbers the cards, since a click
 * finds its weapon by the position stored in the card's description.
 */
#include "game/arsenal/GunLocker_Inventory.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/arsenal/CounterStock.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/ListCodec.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/Show_UI.h"
#include "game/ui/UI_Weapon_Description.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {

// Looks on the card itself before its children, so the card template may hold the part at either
// level; null when there is no card or no such part.
template <class T>
T* onCard(eng::Object* card) {
  if (!card) return nullptr;
  if (T* t = card->getComponent<T>()) return t;
  return card->getComponentInChildren<T>(true);
}

std::string nameOf(const eng::Ref<Item>& item, eng::Object* weapon) {
  if (const Item* i = item.get()) return i->name;
  return weapon ? weapon->name : std::string();
}

}  // namespace

GunLocker_Inventory::GunLocker_Inventory() {
  // The locker canvas's buttons reach these by name.
  expose("DepositWeapon", [this] { DepositWeapon(); });
  expose("ReScan_Inventory", [this] { ReScan_Inventory(); });
  expose("SaveInventory", [this] { SaveInventory(); });
  expose("Save", [this] { Save(); });
  exposeArg("SelectWeapon", [this](const eng::MethodArg& a) {
    if (const int* i = std::get_if<int>(&a)) SelectWeapon(*i);
  });
}

void GunLocker_Inventory::onCreate() {
  Gunlocker_Content = FindWithTag(Tags::Gunlocker_Content);
  if (!Gunlocker_Content_Transform)
    if (eng::Object* c = Gunlocker_Content.get()) Gunlocker_Content_Transform = &c->transform();
}

void GunLocker_Inventory::onStart() {
  ItemDatabase* db = ItemDatabase::instance.get();
  size_t place = 0;
  LoadIdList(PrefKeys::Inventory, [&](int id) {
    Item* entry = db ? db->GetItem(id) : nullptr;
    eng::Object* copy = entry ? entry->Instantiate(transform().position(), transform().rotation(), object()) : nullptr;
    // A weapon the catalogue does not know today stays stored in its place, for when it does again.
    if (!copy) {
      // Example: stored ids 7, 99, 12 with 99 unknown give weapons 7 and 12, and 99 is kept with
      // place 1. The count covers both kinds, so SaveInventory() can put 99 back between them.
      keptIds_.emplace_back(place++, id);
      return;
    }
    ++place;
    addCard();
    copy->setActive(false);
    copy->name = entry->name;
    weapons.emplace_back(copy);
    Item* own = copy->getComponent<Item>();
    // A copy without an Item of its own uses the catalogue's, so this list still gains one entry
    // per weapon.
    items.emplace_back(own ? own : entry);
  });
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) Player_PM = p->getComponent<PickupManager>();
  if (eng::Object* c = FindWithTag(Tags::Gunlocker_Content)) {
    Gunlocker_Content = c;
    Gunlocker_Content_Transform = &c->transform();
  }
  ReScan_Inventory();
}

void GunLocker_Inventory::addCard() {
  eng::Transform* content = Gunlocker_Content_Transform.get();
  eng::Object* card = Button_UI_Prefab.instantiate(content ? content->object() : nullptr);
  buttons.emplace_back(card);
}

// The index must be below the length of all three lists; the callers ensure it by looping to the
// shortest.
void GunLocker_Inventory::fillCard(size_t i) {
  eng::Object* card = buttons[i].get();
  eng::Object* weapon = weapons[i].get();
  UI_Weapon_Description* desc = onCard<UI_Weapon_Description>(card);
  if (!card || !desc) return;
  desc->WEAPON_POS = static_cast<int>(i);
  // set() replaces the earlier binding: one withdrawal per click however often the list is rebuilt.
  if (eng::Button* b = onCard<eng::Button>(card))
    b->onClick.set([self = eng::Ref<GunLocker_Inventory>(this), d = eng::Ref<UI_Weapon_Description>(desc)] {
      if (self && d) self->SelectWeapon(d->WEAPON_POS);
    });
  card->name = kCardPrefix + (weapon ? weapon->name : std::string());
  Initialize_Stats(*desc, weapon);
}

void GunLocker_Inventory::Initialize_Stats(UI_Weapon_Description& entry, const eng::Object* weapon) {
  const Show_UI* ui = weapon ? weapon->getComponent<Show_UI>() : nullptr;
  entry.rarity = ui ? ui->rarity : 1;
  entry.setIcon(ui ? ui->icon : std::string());
  // The game:: prefix is needed: the member of the same name hides the free function.
  game::Initialize_Stats(entry, entry.rarity, weapon ? weapon->name : std::string(),
                         PanelStatsOf(weapon ? weapon->getComponent<PlayerShoot>() : nullptr));
}

void GunLocker_Inventory::ReScan_Inventory() {
  const size_t n = std::min({weapons.size(), buttons.size(), items.size()});
  for (size_t i = 0; i < n; ++i) fillCard(i);
}

void GunLocker_Inventory::DepositWeapon() { deposit(false); }

void GunLocker_Inventory::ShoptoInventory_DepositWeapon() { deposit(true); }

void GunLocker_Inventory::deposit(bool fromShop) {
  if (!Player_PM)
    if (eng::Object* p = FindWithTag(Tags::Player)) Player_PM = p->getComponent<PickupManager>();
  PickupManager* pm = Player_PM.get();
  if (!pm) return;
  // The slots hand their weapon to the counter they know; a soldier who knows none uses this one.
  if (!pm->Gunlocker_C2D) pm->Gunlocker_C2D = object();
  if (fromShop)
    pm->Immediately_Move_ToGunLocker();
  else
    pm->Move_ToGunLocker();
  // The slots report a moved weapon through this flag. It is cleared here so that a later deposit
  // that moves nothing does not add a card without a weapon.
  if (pm->isMovingtoGunlocker) {
    addCard();
    pm->isMovingtoGunlocker = false;
  }
  const size_t n = std::min({weapons.size(), buttons.size(), items.size()});
  for (size_t i = 0; i < n; ++i) {
    // Done before fillCard(), so the card's stats are read after the magazine check; deposits from
    // the shop skip the check.
    if (!fromShop)
      if (PlayerShoot* ps = weapons[i] ? weapons[i]->getComponent<PlayerShoot>() : nullptr; ps && ps->Current_Magazine)
        ps->Magazine_Background_Check();
    fillCard(i);
  }
  SaveInventory();
  pm->UIRep();
}

bool GunLocker_Inventory::carriedByName(const std::string& name) const {
  const PickupManager* pm = Player_PM.get();
  if (!pm) return false;
  for (const eng::Ref<eng::Object>& w : pm->weapons) {
    const Item* item = w ? w->getComponent<Item>() : nullptr;
    // Matching is by item name, not by object, so a second stored copy of a carried weapon stays
    // in the locker.
    if (item && item->name == name) return true;
  }
  return false;
}

void GunLocker_Inventory::SelectWeapon(int index) {
  if (!Withdrawable) return;
  // A card whose entry has gone (a click on a card of a rebuilt list) withdraws nothing.
  const size_t n = std::min({weapons.size(), buttons.size(), items.size()});
  if (index < 0 || static_cast<size_t>(index) >= n) return;
  const size_t i = static_cast<size_t>(index);
  eng::Object* weapon = weapons[i].get();
  const std::string name = nameOf(items[i], weapon);
  if (carriedByName(name)) {
    Pop_UP::Show(name, "Weapon Already Equipped");
  } else if (weapon) {
    eng::log::info("You have clicked the button! here is the number position of the weapon: " + std::to_string(index));
    ReleaseAt(weapon, Drop_Pos.get());
    // Detached first, so the list loses the card at once, whenever the destruction itself takes
    // effect.
    if (eng::Object* card = buttons[i].get()) {
      card->setParent(nullptr);
      eng::destroy(card);
    }
    // Out of the lists before the hand-over: a full pair of slots deposits the weapon in hand into
    // this locker on the way, and that deposit appends to lists that are already consistent.
    weapons.erase(weapons.begin() + index);
    buttons.erase(buttons.begin() + index);
    items.erase(items.begin() + index);
    if (PickupManager* pm = Player_PM.get()) pm->ChooseWeapon(weapon);
    // Cards may still carry their old positions here: after entry 0 of three is taken, the
    // remaining cards say 1 and 2 but sit at 0 and 1, so a click would pick the wrong weapon or
    // none. Withdrawals stay shut until CoolDown() renumbers the cards.
    Withdrawable = false;
    startRoutine(CoolDown(kCoolDown));
  }
  SaveInventory();
  if (PickupManager* pm = Player_PM.get()) pm->UIRep();
}

eng::Routine GunLocker_Inventory::CoolDown(float duration) {
  co_await eng::WaitSeconds(duration);
  Withdrawable = true;
  ReScan_Inventory();
}

void GunLocker_Inventory::SaveInventory() {
  std::vector<int> ids;
  // An empty item writes 0 rather than being skipped, so the ids after it keep their places.
  for (const eng::Ref<Item>& item : items) ids.push_back(item ? item->id : 0);
  eng::Prefs::SetString(PrefKeys::Inventory, WriteIdList(WithKeptIds(std::move(ids), keptIds_)));
}

void GunLocker_Inventory::Save() { eng::Prefs::Save(); }

}  // namespace game
