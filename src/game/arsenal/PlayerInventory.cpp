#include "game/arsenal/PlayerInventory.h"

#include "engine/render/light2d.h"
#include "game/arsenal/PickupManager.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/PlayerInput.h"
#include "game/player/Player_Health.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {
eng::Light2D* lightOf(eng::Object* o) { return o ? o->getComponent<eng::Light2D>() : nullptr; }
}  // namespace

// Reload animations take a loose round through this as they load one.
PlayerInventory::PlayerInventory() { expose("DecreaseAmmo", [this] { DecreaseAmmo(); }); }

void PlayerInventory::onCreate() {
  SharedInstance = this;
  PI = getComponent<PlayerInput>();
  PM = getComponent<PickupManager>();
}

void PlayerInventory::onStart() {
  PH = getComponent<Player_Health>();
  if (!PI) PI = getComponent<PlayerInput>();
  if (!PM) PM = getComponent<PickupManager>();
  Placeholder_text = eng::findWithTag("InsufficientFunds_Text");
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

void PlayerInventory::flashlight_toggle() {}

void PlayerInventory::NVG_toggle() {
  const bool wasOn = NVG;
  NVG = !NVG;
  if (wasOn) {
    Deactivate_NVG();
  } else {
    Activate_NVG();
  }
}

void PlayerInventory::Activate_NVG() {
  // Single-tube green until the helmets' own tube sets arrive with the outfits.
  if (eng::Light2D* light = lightOf(Global_Light.get())) {
    light->color = eng::Color(0, 1, 0, 1);
    light->intensity = 1;
  }
}

void PlayerInventory::Deactivate_NVG(eng::Object* light) {
  if (light) Global_Light = light;
  if (eng::Light2D* l = lightOf(Global_Light.get())) {
    l->color = old_color;
    l->intensity = old_intensity;
  }
}

}  // namespace game
