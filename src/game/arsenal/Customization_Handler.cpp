/*
 * Passes the outfit menu's button presses on to the player's inventory and writes the armour
 * read-out each frame. The constructor registers the handlers by name, and each handler fetches
 * the inventory through inventory(), so a press does nothing while no player can be found. Levels,
 * prices and outfit choices are left to the inventory; only the reference to it is kept here.
 */
#include "game/arsenal/Customization_Handler.h"

#include "engine/ui/text.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/player/Player_Health.h"

namespace game {

Customization_Handler::Customization_Handler() {
  // Wraps a member function taking an int as a named handler; an argument of another type is
  // ignored rather than converted.
  auto withInt = [this](const char* name, void (Customization_Handler::*fn)(int)) {
    exposeArg(name, [this, fn](const eng::MethodArg& a) {
      if (auto* i = std::get_if<int>(&a)) (this->*fn)(*i);
    });
  };
  withInt("Check_Level", &Customization_Handler::Check_Level);
  withInt("Apply_Head", &Customization_Handler::Apply_Head);
  withInt("Apply_Torso", &Customization_Handler::Apply_Torso);
  withInt("Apply_Vest", &Customization_Handler::Apply_Vest);
  withInt("Apply_Pants", &Customization_Handler::Apply_Pants);
  expose("Upgrade_Helmet_Btn", [this] { Upgrade_Helmet_Btn(); });
  expose("Downgrade_Helmet_Btn", [this] { Downgrade_Helmet_Btn(); });
  expose("Upgrade_Vest_Btn", [this] { Upgrade_Vest_Btn(); });
  expose("Downgrade_Vest_Btn", [this] { Downgrade_Vest_Btn(); });
}

void Customization_Handler::onStart() { PI = FindWithTag<PlayerInventory>(Tags::Player); }

// The soldier of this scene: a kept soldier replaces the scene's own copy.
PlayerInventory* Customization_Handler::inventory() {
  // Searches again only while the reference is empty, so the per-frame call from update() normally
  // costs no lookup.
  if (!PI) PI = FindWithTag<PlayerInventory>(Tags::Player);
  return PI.get();
}

void Customization_Handler::update() {
  eng::Text* t = Armour_Text.get();
  PlayerInventory* pi = inventory();
  if (!t || !pi) return;
  const Player_Health* ph = pi->getComponent<Player_Health>();
  // Base health comes from the health component when the player has one, else from the inventory's
  // armour figure; the cast drops the fraction, so 149.9 reads 149.
  const int health = ph ? static_cast<int>(ph->baseHealth) : static_cast<int>(pi->ArmourHealth());
  t->text = "Helmet " + std::to_string(pi->num_initial_Number_Helmet) + "   Vest " +
            std::to_string(pi->num_initial_Number_Vest) + "   Health " + std::to_string(health) + "   Magazines " +
            std::to_string(pi->MaxMags);
}

void Customization_Handler::Check_Level(int num) {
  if (PlayerInventory* pi = inventory()) pi->Check_Level(num);
}
void Customization_Handler::Apply_Head(int num) {
  if (PlayerInventory* pi = inventory()) pi->Select_Head(num);
}
void Customization_Handler::Apply_Torso(int num) {
  if (PlayerInventory* pi = inventory()) pi->Select_Torso(num);
}
void Customization_Handler::Apply_Vest(int num) {
  if (PlayerInventory* pi = inventory()) pi->Select_PlateCarrier(num);
}
void Customization_Handler::Apply_Pants(int num) {
  if (PlayerInventory* pi = inventory()) pi->Select_Bottom(num);
}
void Customization_Handler::Upgrade_Helmet_Btn() {
  // One level per press, at the price the inventory holds at that moment.
  if (PlayerInventory* pi = inventory()) pi->Upgrade_Helmet(1, pi->Helmet_Price);
}
void Customization_Handler::Downgrade_Helmet_Btn() {
  if (PlayerInventory* pi = inventory()) pi->Downgrade_Helmet(1, pi->Helmet_Price);
}
void Customization_Handler::Upgrade_Vest_Btn() {
  if (PlayerInventory* pi = inventory()) pi->Upgrade_Vest(1, pi->Vest_Price);
}
void Customization_Handler::Downgrade_Vest_Btn() {
  if (PlayerInventory* pi = inventory()) pi->Downgrade_Vest(1, pi->Vest_Price);
}

}  // namespace game
