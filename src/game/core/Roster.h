#pragma once
// How behaviours find each other: tags (compared exactly, case and spaces count), layers, and the
// shared-instance fields of singleton components. Look-ups happen once, on creation or on the first
// frame, and their results are kept; a missing object leaves an empty reference.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/core.h"

namespace game {

namespace Tags {
inline constexpr const char* Untagged = "Untagged";
// Gameplay objects.
inline constexpr const char* Player = "Player";
inline constexpr const char* Enemy_Manager = "Enemy Manager";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Armor = "Armor";
inline constexpr const char* Prop = "Prop";
inline constexpr const char* Platform = "Platform";
inline constexpr const char* BG = "BG";
inline constexpr const char* Weapon = "Weapon";
inline constexpr const char* Knife = "Knife";
inline constexpr const char* Shop = "Shop";
inline constexpr const char* Gun_Locker = "Gun_Locker";
inline constexpr const char* Ads_Controller = "Ads_Controller";
inline constexpr const char* Audio_Handler = "Audio_Handler";
inline constexpr const char* Android_Controls = "Android_Controls";
inline constexpr const char* Aim_Stick = "Aim_Stick";
inline constexpr const char* Aim_treshold = "Aim_treshold";
inline constexpr const char* Touch_Field = "Touch_Field";
inline constexpr const char* Player_Spawnpoint = "Player_Spawnpoint";
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* Follow_Camera = "Follow_Camera";
inline constexpr const char* Camera_Follow = "Camera_Follow";
inline constexpr const char* Camera_Bound = "Camera_Bound";
inline constexpr const char* WindZone = "WindZone";
inline constexpr const char* Weapon_Shockwave_Emitter = "Weapon_Shockwave_Emitter";
inline constexpr const char* Weapon_Shockwave_Max = "Weapon_Shockwave_Max";
inline constexpr const char* Weapon_Shockwave_Min = "Weapon_Shockwave_Min";
inline constexpr const char* Dust_hit_Particle = "Dust_hit_Particle";
inline constexpr const char* SplatParticle = "SplatParticle";
inline constexpr const char* MuzzleFlash_Light = "MuzzleFlash_Light";
inline constexpr const char* head = "head";
inline constexpr const char* vest = "vest";
// Canvases and overlays.
inline constexpr const char* Canvas_MainMenu = "Canvas_MainMenu";
inline constexpr const char* Canvas_Settings = "Canvas_Settings";
inline constexpr const char* Canvas_Shop = "Canvas_Shop";
inline constexpr const char* Canvas_Inventory = "Canvas_Inventory";
inline constexpr const char* Canvas_Workshop = "Canvas_Workshop";
inline constexpr const char* Canvas_Customization = "Canvas_Customization";
inline constexpr const char* Canvas_AfterWave = "Canvas_AfterWave";
inline constexpr const char* Canvas_During = "Canvas_During";
inline constexpr const char* Canvas_Interactive = "Canvas_Interactive";
inline constexpr const char* POP_UP = "POP_UP";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* UI = "UI";
inline constexpr const char* Death_UI = "Death_UI";
inline constexpr const char* DeathVignette = "DeathVignette";
inline constexpr const char* Status_Vignette = "Status_Vignette";
inline constexpr const char* Transition_Vignette = "Transition_Vignette";
// Read-outs and buttons.
inline constexpr const char* Dollars_Text_UI = "Dollars_Text_UI";
inline constexpr const char* Samples_Text_UI = "Samples_Text_UI";
inline constexpr const char* InsufficientFunds = "InsufficientFunds";
inline constexpr const char* InsufficientFunds_Text = "InsufficientFunds_Text";
inline constexpr const char* Wave_Text = "Wave_Text";
inline constexpr const char* Wave_Timer_Text = "Wave_Timer_Text";
inline constexpr const char* Zombie_Count_Text_UI = "Zombie_Count_Text_UI";
inline constexpr const char* Waves_Survived = "Waves_Survived";
inline constexpr const char* Total_Kills = "Total_Kills";
inline constexpr const char* SKIP_BUTTON = "SKIP_BUTTON";
inline constexpr const char* player_level_text = "player_level_text";
inline constexpr const char* player_level_exp_text = "player_level_exp_text";
inline constexpr const char* Player_Level_Bar = "Player_Level_Bar";
inline constexpr const char* name_text = "name_text";
inline constexpr const char* level_text = "level_text";
inline constexpr const char* Exp_text = "Exp_text";
inline constexpr const char* Exp_bar = "Exp_bar";
inline constexpr const char* Workshop_Popup = "Workshop_Popup";
inline constexpr const char* Workshop_Popup_Text = "Workshop_Popup_Text";
inline constexpr const char* Weapon_UI_1 = "Weapon_UI_1";
inline constexpr const char* Weapon_UI_2 = "Weapon_UI_2";
inline constexpr const char* Weapon_Status_UI_1 = "Weapon_Status_UI_1";
inline constexpr const char* Weapon_Status_UI_2 = "Weapon_Status_UI_2";
inline constexpr const char* Weapon_Button = "Weapon_Button";
inline constexpr const char* Weapon2_Button = "Weapon2_Button";
inline constexpr const char* Hit_Indicator = "Hit_Indicator";
inline constexpr const char* MENU_Weapon_UI_1 = "MENU_Weapon_UI_1";
inline constexpr const char* MENU_Weapon_UI_2 = "MENU_Weapon_UI_2";
inline constexpr const char* MENU_Weapon_button = "MENU_Weapon_button";
inline constexpr const char* MENU_Weapon2_button = "MENU_Weapon2_button";
inline constexpr const char* Mag_UI = "Mag_UI";
inline constexpr const char* Mags_UI_Holder = "Mags_UI_Holder";
inline constexpr const char* Gunlocker_Content = "Gunlocker_Content";
inline constexpr const char* Shop_Content = "Shop_Content";

// The switchable canvases, in the order of the game flow's canvas list (indices 0 to 6).
inline constexpr std::array<const char*, 7> SwitchableCanvases = {
    Canvas_MainMenu, Canvas_Settings, Canvas_Shop, Canvas_Inventory, Android_Controls, Canvas_Workshop,
    Canvas_Customization};
}  // namespace Tags

// Object names some behaviours look for instead of a tag.
namespace Names {
inline constexpr const char* Player = "Player";    // the companion finds the soldier by name
inline constexpr const char* Pointer = "Pointer";  // the objective pointer's child
}  // namespace Names

// Physics layers. 0, 1, 2, 4 and 5 are the engine's own; the game names the rest. Rays, ground
// tests and the collision matrix take masks built from these.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Ground = 3;       // ground and platforms (tag "Platform")
inline constexpr int Player = 6;       // the soldier and the companion's bodies
inline constexpr int Weapon = 7;       // weapons in the world and in hand
inline constexpr int Enemy = 8;        // zombie limbs; the melee proximity detector reacts to this layer
inline constexpr int Pickup = 9;       // drops and supplies
inline constexpr int Bones = 10;       // a dead walker's limbs: drawn, no longer physical
inline constexpr int Dead = 11;        // a dead walker's ground checker
inline constexpr int Effects = 12;     // casings, severed pieces, debris
inline constexpr int Props = 13;       // destructible props
inline constexpr int Background = 14;  // scenery that blood rays can hit (tag "BG")
inline constexpr int Interactive = 15; // trigger areas of counters and machines
inline constexpr int Armor = 16;       // armour plates riding on a zombie
inline constexpr int Walker = 17;      // a walker's solid body: it stands on the street, meets the soldier
inline constexpr int Melee = 18;       // the soldier's knife, blade, kicking foot and reach detectors:
                                       // they touch zombie limbs only

inline constexpr const char* BonesName = "Bones";

struct Named {
  int layer;
  const char* name;
};
inline constexpr std::array<Named, 14> Game = {{{Ground, "Ground"},
                                                {Player, "Player"},
                                                {Weapon, "Weapon"},
                                                {Enemy, "Enemy"},
                                                {Pickup, "Pickup"},
                                                {Bones, BonesName},
                                                {Dead, "Dead"},
                                                {Effects, "Effects"},
                                                {Props, "Props"},
                                                {Background, "Background"},
                                                {Interactive, "Interactive"},
                                                {Armor, "Armor"},
                                                {Walker, "Walker"},
                                                {Melee, "Melee"}}};

constexpr uint32_t Mask(int layer) { return 1u << layer; }
template <class... More>
constexpr uint32_t Mask(int layer, More... more) {
  return Mask(layer) | Mask(more...);
}
inline constexpr uint32_t Every = 0xFFFFFFFFu;

// Who touches whom: every pair of layers touches except those listed here. This table is the whole
// collision matrix of the game; nothing else sets it.
struct Apart {
  int layer;
  uint32_t from;  // mask of the layers it never touches
};
inline constexpr std::array<Apart, 7> CollisionMatrix = {{
    // One zombie walks through another, alive or dead, so a corpse or a knot of bodies never holds
    // up the crowd. A body's own limbs do not meet either, also once it is dead: in a side view the
    // near arm, the far arm and the chest lie side by side in depth, and limbs that collided would
    // prop a corpse up on its arms instead of letting it lie on the street.
    {Enemy, Mask(Enemy)},
    // Drops roll to the soldier, not against the zombies, their plates or each other.
    {Pickup, Mask(Enemy, Pickup, Armor)},
    // Plates ride on their zombie without pushing it.
    {Armor, Mask(Enemy, Armor)},
    // A dead walker's limbs are scenery.
    {Bones, Every},
    // Casings, magazines and severed pieces land on the street and the plain scenery only.
    {Effects, ~Mask(Default, Ground)},
    // A walker's body stands on the street and meets the soldier; shots and other zombies pass it
    // (its limbs, on the zombie layer, are what is hit).
    {Walker, ~Mask(Default, Ground, Player)},
    // The soldier's knife, blade, boot and reach areas meet zombie limbs and nothing else.
    {Melee, ~Mask(Enemy)},
}};
}  // namespace Layers

// Gives the engine the game's layer names and its collision matrix (once per engine, before the
// scenes load).
void registerLayers(eng::Engine& engine);

// The first active object carrying the tag, or null (also when no engine runs).
eng::Object* FindWithTag(std::string_view tag);
// A component of that object, or null when there is no such object or it lacks the component.
template <class T>
T* FindWithTag(std::string_view tag) {
  eng::Object* o = FindWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}
// The same, also searching the object's active children (a weapon under the soldier).
template <class T>
T* FindInChildrenWithTag(std::string_view tag) {
  eng::Object* o = FindWithTag(tag);
  return o ? o->getComponentInChildren<T>() : nullptr;
}

inline bool CompareTag(const eng::Object* o, std::string_view tag) { return o && o->compareTag(tag); }
inline bool CompareTag(const eng::Component* c, std::string_view tag) { return c && c->object()->compareTag(tag); }

// The shared-instance pattern of singleton components:
//   class Level : public eng::Component, public game::Shared<Level> {
//     void onCreate() override { SharedInstance = this; } ...
// SharedInstance is a weak reference, so it reads empty once the component is destroyed.
template <class T>
struct Shared {
  static inline eng::Ref<T> SharedInstance;
};

}  // namespace game
