#pragma once
// The weapon shop counter in the base: a stock of real weapon objects held inactive under the
// counter (those placed in the scene and every weapon sold), each with an entry in the shop's
// scrolling list. Buying hands the weapon to the soldier and, half a second later, everything he
// carries goes into the gun locker; selling takes the weapon in hand; holding the exchange button
// turns one Sample into Dollars every ten frames.
//
// Prices come from the weapon's own values: buy = damage x fireRate x penetrating_Power x rarity x
// Caliber_Category x rarity, sell = half of round(damage x fireRate x penetrating_Power), both
// rounded halves to even, the sale's halving dropping the remainder.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"

namespace eng {
class Collider;
class Image;
class Text;
}  // namespace eng

namespace game {

class Android_Controls;
class Dollars_Handler;
class PickupManager;
class PlayerShoot;
class Show_UI;
class Shop_UI_Weapon_Description;

class Shop_Inventory : public eng::Component {
 public:
  eng::Ref<game::Android_Controls> Android_controls;
  eng::Ref<eng::Object> Player;
  eng::Ref<game::Dollars_Handler> DH;
  // The fire sound of suppressed weapons; weapons read it from here.
  eng::ClipPtr suppressed_sound;
  eng::Ref<eng::Collider> Player_C2D;
  eng::Ref<game::PickupManager> Player_PM;
  std::vector<eng::Ref<eng::Object>> buttons;
  std::vector<eng::Ref<eng::Object>> weapons;
  eng::Ref<eng::Object> Shop_Content;
  eng::Ref<eng::Transform> Shop_Content_Transform;
  eng::Template Button_UI_Prefab;
  eng::Ref<eng::Transform> Drop_Pos;
  float Price_Float = 0;
  int Price = 0;
  bool Withdrawable = true;
  eng::Ref<eng::Object> Placeholder_text;
  bool Samples_Interacting = false;
  float Samples_Radial_Count = 0;
  eng::Ref<eng::Image> Samples_Radial_Indicator;
  int bonus_dollas = 0;
  eng::Ref<eng::Object> Gunlocker_C2D;

  static constexpr float kCoolDown = 0.5f;
  static constexpr float kRingStep = 0.1f;
  static constexpr const char* kSuppressedClip = "shot_suppressed";
  static constexpr const char* kCardPrefix = "Shop_Item_";

  // The prices of a weapon with these values (rarity from its Show_UI).
  static float BuyPriceProduct(const PlayerShoot& weapon, int rarity);
  static int BuyPrice(const PlayerShoot& weapon, int rarity);
  static int SellPrice(const PlayerShoot& weapon);

  Shop_Inventory();
  void onCreate() override;
  void onStart() override;
  void update() override;

  void SelectWeapon(int index);
  void DepositWeapon();
  void Add_Dollars();
  void Subtract_Dollars(const PlayerShoot& weapon, const Show_UI& info);
  void ReScan_Inventory();
  void AddButton();
  void InitializeButton(int i, const Show_UI& info);
  void Initialize_Stats(Shop_UI_Weapon_Description& entry, const Show_UI& info, const PlayerShoot& weapon);
  eng::Routine CoolDown(float duration);

 private:
  Shop_UI_Weapon_Description* entryAt(size_t i) const;
  void bind(Shop_UI_Weapon_Description& entry, int i, const Show_UI& info);
  void fill(size_t i, bool checkLock);
  void exchangeSamples();
};

}  // namespace game
