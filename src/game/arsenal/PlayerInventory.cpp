#include "game/arsenal/PlayerInventory.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"
#include "game/arsenal/PickupManager.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/PlayerInput.h"
#include "game/player/Player_Health.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

// Reload animations take a loose round through this as they load one.
PlayerInventory::PlayerInventory() { expose("DecreaseAmmo", [this] { DecreaseAmmo(); }); }

void PlayerInventory::onCreate() {
  SharedInstance = this;
  // His own head and vest, not another soldier's.
  for (eng::SpriteRenderer* sr : object()->getComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (!Head && sr->object()->tag() == Tags::head) Head = sr;
    if (!Vest && sr->object()->tag() == Tags::vest) Vest = sr;
  }
  PI = getComponent<PlayerInput>();
  PM = getComponent<PickupManager>();
}

void PlayerInventory::onStart() {
  PH = getComponent<Player_Health>();
  if (!PI) PI = getComponent<PlayerInput>();
  if (!PM) PM = getComponent<PickupManager>();
  Placeholder_text = eng::findWithTag("InsufficientFunds_Text");
  if (!PA) PA = getComponent<eng::Animator>();
  startRoutine(Check_Outfit());
}

void PlayerInventory::Reset_AmmO() {
  CurrentPrimaryMags = MaxMags;
  CurrentSecondaryMags = MaxMags;
  CurrentBoltActionNShotgunMags = MaxRounds;
  Current_Grenades = Max_Grenades;
  // The weapon slots take slot 1 by name, so this works with or without them on the soldier.
  object()->sendMessage("KeyCode1");
}

void PlayerInventory::Reset_Health() {
  Player_Health* ph = PH.get();
  if (!ph) return;
  ph->currentHealth = ph->baseHealth;
  ph->Heal();
}

void PlayerInventory::DecreaseAmmo() {
  const PlayerInput* input = PI.get();
  const PlayerShoot* weapon = input ? input->c_shoot.get() : nullptr;
  if (CurrentBoltActionNShotgunMags > 0 && weapon && weapon->CurrentAmmo < weapon->MaxAmmo) CurrentBoltActionNShotgunMags -= 1;
}

void PlayerInventory::AddAmmo(int Price) {
  Dollars_Handler* dh = DH.get();
  if (!dh || dh->Dollars < Price) return;
  eng::Text* label = dh->Dollars_Text_UI.get();
  // Each of the three refills is paid on its own and only while the balance covers it, so a tap
  // never takes the balance below zero.
  auto pay = [&] {
    if (dh->Dollars < Price) return false;
    dh->Dollars -= Price;
    dh->setDollars();
    dh->SuccessFulTrasaction(label);
    return true;
  };
  if (CurrentPrimaryMags < MaxMags && pay()) CurrentPrimaryMags += 1;
  if (CurrentSecondaryMags < MaxMags && pay()) CurrentSecondaryMags += 1;
  if (CurrentBoltActionNShotgunMags < MaxRounds && pay()) CurrentBoltActionNShotgunMags += 10;
}

void PlayerInventory::AddHealth(int Price) {
  Dollars_Handler* dh = DH.get();
  Player_Health* ph = PH.get();
  if (!dh || !ph || dh->Dollars < Price) return;
  if (!(ph->baseHealth > ph->currentHealth)) return;
  dh->Dollars -= Price;
  dh->setDollars();
  dh->SuccessFulTrasaction(dh->Dollars_Text_UI.get());
  ph->Heal();
}

}  // namespace game
