#pragma once
// The base's counters around the real soldier: the gun locker, the shop, the ammunition crate and
// the samples dispenser with the cards, canvases and prompts the base scene gives them, the
// balances on the manager object and the message pop-up. The soldier stands clear of the counters
// unless a test walks him to one.
#include <string>
#include <vector>

#include "content/scenes/arsenal.h"
#include "content/scenes/interface.h"
#include "content/scenes/scene_parts.h"
#include "engine/ui/button.h"
#include "game/arsenal/Ammo_Supplies.h"
#include "game/arsenal/GunLocker_Inventory.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/Samples_Dispenser.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Level.h"
#include "game/economy/Shop_Inventory.h"
#include "game/economy/Shop_UI_Weapon_Description.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/UI_Weapon_Description.h"
#include "soldier/soldier_fixture.h"

namespace arsenaltest {

class Arsenal : public soldiertest::SoldierScene {
 protected:
  eng::Object* lockerArea = nullptr;
  eng::Object* shopArea = nullptr;
  game::GunLocker_Inventory* locker = nullptr;
  game::Shop_Inventory* shop = nullptr;
  eng::Object* crateArea = nullptr;
  eng::Object* dispenserArea = nullptr;
  game::Ammo_Supplies* crate = nullptr;
  game::Samples_Dispenser* dispenser = nullptr;
  game::Dollars_Handler* dh = nullptr;
  content::scenes::ShopScreen shopScreen{};
  content::scenes::LockerScreen lockerScreen{};
  content::scenes::ServicePrompt cratePrompt{}, dispenserPrompt{};

  // The counters far to the right of the soldier, as the base builds them, then the soldier. The
  // shop's and the dispenser's stock are the given ones, when given.
  void build(const std::vector<std::string>& shopStock = {}, const std::vector<std::string>& prizes = {},
             bool ownStock = false) {
    eng::Object* root = content::scenes::buildInterfaceRoot(false, nullptr);
    eng::Object* manager = eng::Object::create("Enemy Manager");
    manager->setTag(game::Tags::Enemy_Manager);
    dh = manager->addComponent<game::Dollars_Handler>();
    manager->addComponent<game::Level>();
    lockerArea = area("Gun_Locker_Area", game::Tags::Gun_Locker, 30);
    shopArea = area("Shop_Area", game::Tags::Shop, 40);
    crateArea = area("Ammo_Crate_Area", nullptr, 50);
    dispenserArea = area("Samples_Dispenser_Area", nullptr, 60);
    content::scenes::Arsenal a =
        content::scenes::buildArsenal(root, nullptr, {shopArea, lockerArea, crateArea, dispenserArea});
    lockerScreen = a.locker;
    shopScreen = a.shop;
    cratePrompt = a.cratePrompt;
    dispenserPrompt = a.dispenserPrompt;
    locker = lockerArea->getComponent<game::GunLocker_Inventory>();
    shop = shopArea->getComponent<game::Shop_Inventory>();
    crate = crateArea->getComponent<game::Ammo_Supplies>();
    dispenser = dispenserArea->getComponent<game::Samples_Dispenser>();
    if (ownStock) {
      restock(shop->weapons, shopArea, shopStock);
      restock(dispenser->weapons, dispenserArea, prizes);
    }
    start(0);
    slots->Gunlocker_C2D = lockerArea;
    slots->Shop_C2D = shopArea;
    frames(1);
  }

  static void restock(std::vector<eng::Ref<eng::Object>>& stock, eng::Object* counter,
                      const std::vector<std::string>& names) {
    for (auto& w : stock) eng::destroy(w.get());
    stock.clear();
    for (const std::string& n : names) {
      eng::Object* w = eng::Templates::instantiate(n, counter);
      w->name = n;
      stock.emplace_back(w);
    }
  }

  eng::Object* area(const char* name, const char* tag, float x) {
    eng::Object* a = eng::Object::create(name);
    if (tag) a->setTag(tag);
    a->setLayer(game::Layers::Interactive);
    a->transform().setPosition(eng::Vec3(x, 1, 0));
    a->addComponent<eng::BoxCollider2D>(eng::Vec2(2.2f, 2.0f))->setTrigger(true);
    return a;
  }

  // Carried from the start, as the locker or the shop would give them; slot 1 in hand.
  void carry(std::initializer_list<const char*> names) {
    for (const char* n : names) slots->ChooseWeapon(eng::Templates::instantiate(n));
    run(0.3);
  }

  int idOf(const std::string& name) const {
    const game::Item* item = game::ItemDatabase::instance->GetItem(name);
    return item ? item->id : -1;
  }
  std::string ids(std::initializer_list<const char*> names) const {
    std::string s;
    for (const char* n : names) s += std::to_string(idOf(n)) + ",";
    return s;
  }
  static std::string names(const std::vector<eng::Ref<eng::Object>>& list) {
    std::string s;
    for (const auto& w : list) s += (s.empty() ? "" : ",") + (w ? w->name : std::string("?"));
    return s;
  }
  std::string lockerNames() const { return names(locker->weapons); }
  std::string stored(const char* key) const { return eng::Prefs::GetString(key); }
  // Only this canvas takes fingers (the two counters' canvases lie on top of each other).
  void show(eng::Canvas* canvas) {
    for (eng::Canvas* c : {lockerScreen.canvas, shopScreen.canvas}) c->setEnabled(c == canvas);
    frames(1);
  }
};

}  // namespace arsenaltest
