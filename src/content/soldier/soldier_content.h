#pragma once
// The soldier's part of the game's content: the soldier himself (his rig from
// assets/data/rigs/soldier.json, his body, his behaviours), the on-screen controls he is played
// with, the settings canvas that picks the control scheme, and the information panel every weapon
// carries.
//
// A scene builder calls registerTemplates() once (it also registers the weapons' templates, so the
// weapon database finds them), then buildSoldier() where the soldier starts. Everything he needs
// hangs under him and goes with him across scene loads: his HUD, his settings canvas, the weapon
// rig (sound object, muzzle light, hit marker, magazine holder).
//
// The soldier's hierarchy (names are the animation paths, below the root that holds the Animator):
//   Player                      tag "Player", layer "Player": Rigidbody2D, capsule, pick-up trigger,
//                               Animator, PlayerInventory, Player_Health, PlayerMovement,
//                               PickupManager, PlayerInput
//     body                      the torso; the rig's root, at the waist
//       pelvis/upper_leg_front/lower_leg_front/boot_front, pelvis/upper_leg_back/...
//       vest (tag "vest"), head (tag "head"), backpack/BackPack (carried weapons hang here)
//       Aim                     the aim pivot at the front shoulder (PlayerMovement.rotateObject)
//         upper_arm_front/lower_arm_front/hand_front, upper_arm_back/lower_arm_back/hand_back
//         Hand/Weapon_Show_Position   the grip: the weapon in hand sits here, level at 81 degrees
//         Knife (tag "Knife"), Magazine_Ejector, Casing_Ejector, Throw_Direction
//       Drop_Point
//     Health_Bar                a world canvas over his head (Player_Health.healthBar_WorldSpace)
//     HUD                       un-mirrored (UIFlip): Touch_Field_Canvas, Controls_Canvas,
//                               Settings_Canvas, Weapon_Rig
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace eng {
class Image;
class Object;
class Slider;
}  // namespace eng

namespace game {
struct WeaponRecord;
}

namespace content::soldier {

inline constexpr const char* kSoldierTemplate = "Soldier";

// Layout of the on-screen controls, in reference-canvas units (1920x1080).
inline constexpr float kStickRadius = 120;
// The aim stick fires past this distance of its knob from the marker (schemes 0): the mouse rests
// the aim at half the reach and pushes it to the rim while fire is held.
inline constexpr float kStickShootThreshold = 0.8f * kStickRadius;

struct SoldierOptions {
  // Runs on the bare root before anything else is added (a keep-alive component that must switch a
  // second copy off before the others see it).
  std::function<void(eng::Object* root)> onRoot;
  // The on-screen controls and the settings canvas (tests of the body alone leave them out).
  bool withHud = true;
  // The weapon rig of content::weapons (sound object, muzzle light, hit marker, magazine holder).
  bool withWeaponRig = true;
  int outfit = 0;
};

// Registers the soldier and companion templates and the weapons' templates, each weapon with its
// panel.
void registerTemplates();

// The soldier standing with his feet at `feet` (the ground's surface point), facing right.
eng::Object* buildSoldier(eng::Vec3 feet, const SoldierOptions& options = {});

// The on-screen controls (tag "Android_Controls", with Android_Controls): walk stick, aim stick
// (knob tagged "Aim_Stick", marker "Aim_treshold"), fire, reload, interact, grenade and kick
// buttons, the safety toggle, the two slot buttons with their icons and markers, the magazine
// read-out ("Mag_UI") and icon row ("Mags_UI_Holder"), the settings button; and beneath it, on a
// canvas of its own under the same parent, the touch field ("Touch_Field"). Returns the controls'
// canvas object.
eng::Object* buildControlsCanvas(eng::Object* parent = nullptr);

// The control-scheme canvas (tag "Settings", with Game_Settings wired to `controls`, the canvas
// buildControlsCanvas made; none: a chooser that only stores the scheme). Returns its object.
eng::Object* buildSettingsCanvas(eng::Object* controls, eng::Object* parent = nullptr);

// Gives a weapon its information panel: Show_UI and a floating panel with the name, rarity, stats
// and capacity, shown while the weapon lies in the world and the soldier stands on it.
void attachWeaponPanel(eng::Object* weapon, const game::WeaponRecord& record);

// The catalogue's best value of each stat: a weapon panel's bars are full at these.
struct WeaponStatRanges {
  float penetration = 1, fireRate = 1, damage = 1;
};
const WeaponStatRanges& weaponStatRanges();

// One stat of a weapon panel or list card: its name, then a read-only bar whose fill (handed back
// in `fill`) takes the rarity colour. Positions and sizes in the panel's canvas units.
struct StatRowLayout {
  float labelWidth = 160;
  float barWidth = 186;
  float height = 30;
  float fontSize = 24;
};
eng::Slider* weaponStatRow(eng::Object* parent, const std::string& name, eng::Vec2 at, const StatRowLayout& layout,
                           float max, eng::Image*& fill);

// The companion: the soldier's body in another outfit, with a rifle of his own on the aim pivot, a
// kinematic body and a trigger (zombies walk through him), and CompanionAI, CompanionAI_Movement
// and CompanionAI_Shoot. Never named or tagged "Player".
//   Companion                   layer "Player": SortingGroup, Rigidbody2D (kinematic), capsule
//                               trigger, Animator, CompanionAI_Shoot, CompanionAI_Movement, CompanionAI
//     body/...                  the soldier's parts and aim pivot (the same animation paths)
//       Aim/Hand/Weapon_Show_Position/Rifle   Muzzle (Muzzle_Flash, Muzzle_Flash_Light),
//                               Range_Point, Casing_Ejector, Magazine_Ejector
//     Ground_Check
inline constexpr const char* kCompanionTemplate = "Companion";
inline constexpr const char* kCompanionName = "Companion";
inline constexpr const char* kCompanionRifle = "weapons/hk416";
inline constexpr const char* kCompanionController = "Animations/Companion/Companion";
// His outfit: the urban greys, clear of the soldier's olive at night.
inline constexpr int kCompanionOutfit = 3;
// He draws as one figure just behind the soldier (whose parts start at 5) and the zombies, in front
// of the props on the street.
inline constexpr int kCompanionOrder = 4;

struct CompanionOptions {
  int outfit = kCompanionOutfit;
  // The follow's editor values (CompanionAI); the defaults leave him standing where he is built.
  bool start = false;
  bool targetPositionOnStart = false;
  float targetDistance = 0;
  bool targetDistanceY = false;
  // The rifle's (CompanionAI_Shoot): what his rounds hit and how many extra hits they pass.
  uint32_t whatToHit = 0;
  int penetrating_Power = 0;
  float damage = 25;
};

// Registers the "Companion" template (built with the defaults above).
void registerCompanionTemplate();
// The companion standing with his feet at `feet`, facing right.
eng::Object* buildCompanion(eng::Vec3 feet, const CompanionOptions& options = {});

// "Soldier_Test": ground, camera, the soldier with his HUD and a few weapons lying around.
void buildSoldierTestScene();

}  // namespace content::soldier
