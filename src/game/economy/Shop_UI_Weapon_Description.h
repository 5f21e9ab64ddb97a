#pragma once
// The description on a weapon-shop list entry: everything a gun-locker card shows, plus the price
// and the lock that covers the entry while the operator's level is below the weapon's.
#include "game/ui/UI_Weapon_Description.h"

namespace game {

class Shop_UI_Weapon_Description : public UI_Weapon_Description {
 public:
  // The overlay over the entry; it takes the entry's taps while it shows.
  eng::Ref<eng::Object> Locked_Button;
  eng::Ref<eng::Text> Locked_Button_Level_Text;
  int Locked_Level = 0;
  eng::Ref<eng::Text> Price;
  int Weapon_Price = 0;

  Shop_UI_Weapon_Description();
  // Writes "OPERATOR LEVEL {0} TO UNLOCK" and shows the overlay exactly while the operator's level
  // is below Locked_Level.
  void Check_Lock();
  bool locked() const;
};

}  // namespace game
