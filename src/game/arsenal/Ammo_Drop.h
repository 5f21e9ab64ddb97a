#pragma once
// A dropped box of ammunition: 1 to 4 magazines of one kind, or loose rounds.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class PlayerInventory;

class Ammo_Drop : public eng::Component {
 public:
  int Ammo = 1;
  int Ammo_Type = 0;
  eng::Ref<eng::SpriteRenderer> This_Sprite;
  std::string Primary_Ammo_Sprite;
  std::string Secondary_Ammo_Sprite;
  std::string Tertiary_Ammo_Sprite;
  eng::Ref<eng::Object> Player;
  eng::Ref<PlayerInventory> Player_Inventory;

  void onStart() override;
  void onCollisionEnter(const eng::Collision& c) override;

 private:
  void draw();
  void showLook();
};

}  // namespace game
