#pragma once
// The outfit menu's glue: its buttons reach the soldier's inventory through it, and it keeps the
// menu's read-out of the armour worn up to date.
#include "engine/core/core.h"

namespace eng {
class Text;
}

namespace game {

class PlayerInventory;

class Customization_Handler : public eng::Component {
 public:
  eng::Ref<PlayerInventory> PI;
  // The armour read-out (helmet and vest levels, base health, magazines); optional.
  eng::Ref<eng::Text> Armour_Text;

  Customization_Handler();
  void onStart() override;
  void update() override;

  void Check_Level(int num);
  void Apply_Head(int num);
  void Apply_Torso(int num);
  void Apply_Vest(int num);
  void Apply_Pants(int num);
  void Upgrade_Helmet_Btn();
  void Downgrade_Helmet_Btn();
  void Upgrade_Vest_Btn();
  void Downgrade_Vest_Btn();

 private:
  PlayerInventory* inventory();
};

}  // namespace game
