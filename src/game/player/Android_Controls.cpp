/*
 * Registers the button handlers by name, finds the soldier and his inventory at creation, and runs
 * the kick cycle. A press sets kick_button_bool and trigger; update() then raises kick and
 * cooldown and schedules cooldown_(), which drops both together with trigger and schedules
 * trigger_(). While the button stays held, the return of trigger starts the next kick. The
 * flashlight and NVG toggles are passed straight on to the inventory.
 */
#include "game/player/Android_Controls.h"

#include "engine/core/core.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"

namespace game {

Android_Controls::Android_Controls() {
  // The HUD's buttons reach these by name.
  expose("Shoot_buttonDown", [this] { Shoot_buttonDown(); });
  expose("Shoot_buttonUp", [this] { Shoot_buttonUp(); });
  expose("Interact_buttonDown", [this] { Interact_buttonDown(); });
  expose("Interact_buttonUp", [this] { Interact_buttonUp(); });
  expose("Sample_buttonDown", [this] { Sample_buttonDown(); });
  expose("Sample_buttonUp", [this] { Sample_buttonUp(); });
  expose("Reload_buttonDown", [this] { Reload_buttonDown(); });
  expose("Reload_buttonUp", [this] { Reload_buttonUp(); });
  expose("Select_Primary_buttonDown", [this] { Select_Primary_buttonDown(); });
  expose("Select_Primary_buttonUp", [this] { Select_Primary_buttonUp(); });
  expose("Select_Secondary_buttonDown", [this] { Select_Secondary_buttonDown(); });
  expose("Select_Secondary_buttonUp", [this] { Select_Secondary_buttonUp(); });
  expose("Grenade_buttonDown", [this] { Grenade_buttonDown(); });
  expose("Grenade_buttonUp", [this] { Grenade_buttonUp(); });
  expose("kick_buttonDown", [this] { kick_buttonDown(); });
  expose("kick_buttonUp", [this] { kick_buttonUp(); });
  expose("Safety_On", [this] { Safety_On(); });
  expose("Safety_Off", [this] { Safety_Off(); });
  expose("Flashlight_Toggle", [this] { Flashlight_Toggle(); });
  expose("NVG_Toggle", [this] { NVG_Toggle(); });
  expose("cooldown_", [this] { cooldown_(); });
  expose("trigger_", [this] { trigger_(); });
}

void Android_Controls::onCreate() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) Player_Inventory = p->getComponent<PlayerInventory>();
}

void Android_Controls::update() {
  // Setting cooldown along with kick keeps later frames from scheduling cooldown_() again while
  // this kick still runs.
  if (kick_button_bool && trigger && !cooldown) {
    kick = true;
    cooldown = true;
    invoke("cooldown_", kKickSeconds, [this] { cooldown_(); });
  }
}

void Android_Controls::kick_buttonDown() {
  trigger = true;
  kick_button_bool = true;
}

// Release drops kick at once but leaves cooldown set, so a second press within the same 0.1 s
// starts no new kick.
void Android_Controls::kick_buttonUp() {
  kick_button_bool = false;
  kick = false;
  trigger = false;
}

void Android_Controls::cooldown_() {
  kick = false;
  cooldown = false;
  // With trigger down, a held button gets no new kick until trigger_() raises it: held from 0 s,
  // the kicks start at about 0 s and 1.1 s.
  trigger = false;
  invoke("trigger_", kKickRestSeconds, [this] { trigger_(); });
}

void Android_Controls::trigger_() { trigger = true; }

void Android_Controls::Flashlight_Toggle() {
  flashlight_on = !flashlight_on;
  if (PlayerInventory* inv = Player_Inventory.get()) inv->flashlight_toggle();
}

void Android_Controls::NVG_Toggle() {
  if (PlayerInventory* inv = Player_Inventory.get()) inv->NVG_toggle();
}

}  // namespace game
