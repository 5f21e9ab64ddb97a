/*
 * Resolves ids and names to weapon entries by a linear scan of items, which onCreate fills from
 * the catalogue when it starts empty. Records that yield no usable entry are set aside, so GetItem
 * by id can log a weapon that could not be built, while an unknown id returns null silently.
 */
#include "game/arsenal/ItemDatabase.h"

namespace game {

void ItemDatabase::onCreate() {
  instance = this;
  if (!items.empty() || catalogue.empty()) return;
  if (catalogue == WeaponCatalogue::DefaultPath)
    buildFromCatalogue(WeaponCatalogue::Shared());
  else
    buildFromCatalogue(WeaponCatalogue::Load(catalogue));
}

void ItemDatabase::onDestroy() {
  // Another database may have taken over instance since; only the current holder clears it.
  if (instance.get() == this) instance.reset();
}

void ItemDatabase::buildFromCatalogue(const WeaponCatalogue& cat) {
  // An inactive holder keeps the entries from ever being created as live weapons.
  eng::Object* holder = eng::Object::create("Catalogue", object());
  holder->setActive(false);
  for (const WeaponRecord& r : cat.records()) {
    if (!eng::Templates::has(r.name)) {
      withoutTemplate_.push_back(r);
      continue;
    }
    eng::Object* o = eng::Templates::instantiate(r.name, holder);
    Item* item = o ? o->getComponent<Item>() : nullptr;
    if (!item) {
      eng::log::error("Weapon template \"" + r.name + "\" has no Item");
      if (o) eng::destroy(o);
      withoutTemplate_.push_back(r);
      continue;
    }
    o->name = r.name;
    // Item::Instantiate needs a template, so an entry lacking one gets the template it was itself
    // built from.
    if (!item->prefab) item->prefab = eng::Template(r.name);
    items.emplace_back(item);
  }
}

Item* ItemDatabase::GetItem(int id) const {
  for (const eng::Ref<Item>& e : items)
    if (e && e->id == id) return e.get();
  for (const WeaponRecord& r : withoutTemplate_)
    if (r.id == id) {
      eng::log::error("No weapon template for \"" + r.name + "\" (id " + std::to_string(id) + ")");
      return nullptr;
    }
  return nullptr;
}

// Unlike the id lookup, a miss here is never logged.
Item* ItemDatabase::GetItem(const std::string& name) const {
  for (const eng::Ref<Item>& e : items)
    if (e && e->name == name) return e.get();
  return nullptr;
}

}  // namespace game
