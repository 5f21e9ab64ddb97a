#pragma once
// The one catalogue of weapon templates in the play scene: turns a saved id back into a weapon.
//
// The scene may fill `items` itself; otherwise, on creation, the database builds one inactive copy
// of every weapon template the catalogue file names (template name = the weapon's name) and lists
// their Item components. Those copies never run: they are the entries that loaders look up and copy.
// A catalogue weapon whose template is not registered keeps its record; GetItem then logs and
// returns null for it, and callers skip it like any unknown id.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/arsenal/Item.h"
#include "game/core/WeaponCatalogue.h"

namespace game {

class ItemDatabase : public eng::Component {
 public:
  static inline eng::Ref<ItemDatabase> instance;

  std::vector<eng::Ref<Item>> items;
  // Where the weapons come from when the scene gave no items; empty: use only what the scene gave.
  std::string catalogue = WeaponCatalogue::DefaultPath;

  void onCreate() override;
  void onDestroy() override;

  // The first entry with the id, in list order; null when there is none.
  Item* GetItem(int id) const;
  // The first entry with the name.
  Item* GetItem(const std::string& name) const;

 private:
  void buildFromCatalogue(const WeaponCatalogue& cat);
  std::vector<WeaponRecord> withoutTemplate_;
};

}  // namespace game
