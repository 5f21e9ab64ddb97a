#pragma once
// The gun locker in the base: every weapon the soldier stores and does not carry, each an inactive
// child of the locker counter with a card in the locker's scrolling list. Depositing takes the
// weapon in hand; a card's click hands its weapon back through the slots. What it holds survives
// restarts as the id list "Inventory", rewritten at each change.
//
// weapons, buttons and items always have the same length; entry i of each is the same stored
// weapon, and card i's description carries WEAPON_POS = i after every rebuild.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/core/ListCodec.h"

namespace game {

class Item;
class PickupManager;
class UI_Weapon_Description;

class GunLocker_Inventory : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> weapons;
  std::vector<eng::Ref<eng::Object>> buttons;
  std::vector<eng::Ref<game::Item>> items;
  // The card template: a button, a UI_Weapon_Description and the widgets the description names.
  eng::Template Button_UI_Prefab;
  eng::Ref<eng::Object> Gunlocker_Content;
  eng::Ref<eng::Transform> Gunlocker_Content_Transform;
  eng::Ref<eng::Transform> Drop_Pos;
  // Withdrawals are allowed; false for kCoolDown after each one. Must start true.
  bool Withdrawable = true;
  eng::Ref<eng::Object> Player;
  eng::Ref<game::PickupManager> Player_PM;

  static constexpr float kCoolDown = 0.2f;
  // Cards are named after their weapon, so a script or a test finds them.
  static constexpr const char* kCardPrefix = "Locker_Item_";

  GunLocker_Inventory();
  void onCreate() override;
  void onStart() override;

  void DepositWeapon();
  void ShoptoInventory_DepositWeapon();
  void SelectWeapon(int index);
  void ReScan_Inventory();
  // Styles card `entry` for a stored weapon: rarity, name, picture and stats.
  void Initialize_Stats(UI_Weapon_Description& entry, const eng::Object* weapon);
  void SaveInventory();
  void Save();
  eng::Routine CoolDown(float duration);

 private:
  void deposit(bool fromShop);
  void addCard();
  // Renumbers, rebinds and fills card i.
  void fillCard(size_t i);
  bool carriedByName(const std::string& name) const;

  // Stored ids the catalogue does not know today, in their places (ListCodec.h).
  KeptIds keptIds_;
};

}  // namespace game
