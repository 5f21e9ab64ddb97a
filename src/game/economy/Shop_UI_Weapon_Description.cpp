#include "game/economy/Shop_UI_Weapon_Description.h"

#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/economy/Level.h"

namespace game {

namespace {
int operatorLevel() {
  const Level* level = Level::SharedInstance.get();
  return level ? level->level : 0;
}
}  // namespace

Shop_UI_Weapon_Description::Shop_UI_Weapon_Description() { expose("Check_Lock", [this] { Check_Lock(); }); }

bool Shop_UI_Weapon_Description::locked() const { return operatorLevel() < Locked_Level; }

void Shop_UI_Weapon_Description::Check_Lock() {
  if (eng::Text* t = Locked_Button_Level_Text.get())
    t->text = "OPERATOR LEVEL " + std::to_string(Locked_Level) + " TO UNLOCK";
  // Shown again when locked too, so an entry never keeps the state of what it showed before.
  if (eng::Object* overlay = Locked_Button.get()) overlay->setActive(locked());
}

}  // namespace game
