#pragma once
// The weapons' part of the game's content: one template per weapon of the catalogue
// (assets/data/weapons.json), the effect templates their shots use, the effect pools, and the few
// objects weapons and the soldier look up once (the shared sound object, the muzzle light, the hit
// marker, the muzzle blast and the magazine holder).
//
// A scene builder calls registerTemplates() once (before the ItemDatabase is made, so the database
// finds the weapon templates), buildWeaponRig() under the soldier (or any object that lives as long
// as he does) before his weapons are made, and buildEffectPools() in every scene where he fights.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace game {
class Laser;
struct WeaponRecord;
class WeaponCatalogue;
}  // namespace game

namespace content::weapons {

// Effect templates.
inline constexpr const char* kTracer = "FX_Tracer";
inline constexpr const char* kHitFlesh = "FX_Hit_Flesh";
inline constexpr const char* kHitDust = "FX_Hit_Dust";
inline constexpr const char* kHitSparks = "FX_Hit_Sparks";
inline constexpr const char* kWoundSmall = "FX_Wound_Small";
inline constexpr const char* kWoundMedium = "FX_Wound_Medium";
inline constexpr const char* kWoundLarge = "FX_Wound_Large";
inline constexpr const char* kSlice = "FX_Slice";
inline constexpr const char* kCasingSmall = "FX_Casing_Small";
inline constexpr const char* kCasingMedium = "FX_Casing_Medium";
inline constexpr const char* kCasingLarge = "FX_Casing_Large";
inline constexpr const char* kCasingShell = "FX_Casing_Shell";
inline constexpr const char* kMuzzleSmoke = "FX_Muzzle_Smoke";
// Magazines: the spares the holder keeps, their HUD icon, and the ones a reload drops.
inline constexpr const char* kPrimaryMagazine = "Magazine_Primary";
inline constexpr const char* kSecondaryMagazine = "Magazine_Secondary";
inline constexpr const char* kMagazineIcon = "Magazine_Icon";
inline constexpr const char* kDroppedRifleMagazine = "Magazine_Dropped_Rifle";
inline constexpr const char* kDroppedCurvedMagazine = "Magazine_Dropped_Curved";
inline constexpr const char* kDroppedLargeMagazine = "Magazine_Dropped_Large";
inline constexpr const char* kDroppedPistolMagazine = "Magazine_Dropped_Pistol";

// The frag grenade and its pool (the wave level's): eight are enough for throws 100 frames apart
// that each stay out 100 frames and 10 s.
inline constexpr const char* kFragGrenade = "Frag_Grenade";
inline constexpr int kGrenadePoolSize = 8;
// Fuse in steps of 0.1 a frame: 100 frames.
inline constexpr float kGrenadeFuse = 10;
// Each report of a limb struck by the shrapnel: its damage, and the push away from the blast.
inline constexpr float kGrenadeDamage = 30;
inline constexpr float kGrenadeHitForce = 60000;
inline constexpr int kGrenadeShrapnel = 72;
// The laser sight (the attachment catalogue's "Laser") and the kind of mount it goes on.
inline constexpr const char* kLaserSight = "Laser";
inline constexpr const char* kRailSide = "Rail_Side";

// Seconds a dropped magazine lies on the ground before it clears itself away.
inline constexpr float kDroppedMagazineSeconds = 12;
// Magazines in the holder until the outfits set it (the capacity of vest 0).
inline constexpr int kMagazineHolderCapacity = 10;

// Registers every weapon template (named after its catalogue weapon: "SCAR-L", "AKM", ...) and
// every template above with eng::Templates, and sets the collisions of the effects layer. Safe to
// call again.
void registerTemplates();

// What each weapon template gets besides its own parts: the weapon information panel (`Show_UI`)
// and whatever else the soldier's side adds. Set once, before registerTemplates(); it runs for
// every weapon template as it is built.
using WeaponDecorator = std::function<void(eng::Object* weapon, const game::WeaponRecord& record)>;
void setWeaponDecorator(WeaponDecorator decorate);

// Under `parent`: the shared sound object (tag "Audio_Handler", with Sound_Ricochet and
// Sound_Casing), the muzzle-flash light (tag "MuzzleFlash_Light"), the hit marker (tag
// "Hit_Indicator", the marker its first child), the muzzle blast (tags "WindZone",
// "Weapon_Shockwave_Emitter", "Weapon_Shockwave_Max", "Weapon_Shockwave_Min") and the magazine
// holder. Returns the group object.
eng::Object* buildWeaponRig(eng::Object* parent);

// The effect pools of one scene, under `parent` (none: at the scene root): tracers, hit bursts on
// flesh and on other surfaces, wound effects of three sizes, slice effects and casings of four
// calibres. Returns the group object.
eng::Object* buildEffectPools(eng::Object* parent = nullptr);

// How many copies each shot-effect pool needs so that sustained fire from any weapon of the
// catalogue never finds it empty: the most effects of the kind that the fastest-using weapon starts
// over the effect's lifetime (plus the frame it waits to be taken back), and one round's worth.
struct EffectPoolSizes {
  int tracers = 0;
  int hitFlesh = 0, hitSurfaces = 0;
  int woundsSmall = 0, woundsNormal = 0, woundsBig = 0;
  int casingsSmall = 0, casingsMedium = 0, casingsLarge = 0, casingsShell = 0;
};
EffectPoolSizes effectPoolSizes(const game::WeaponCatalogue& catalogue);

// The frag-grenade pool (Object_Pooler_FragGrenades of kGrenadePoolSize "Frag_Grenade" copies),
// under `parent`. Only the wave level has one: elsewhere the grenade button throws nothing.
eng::Object* buildGrenadePool(eng::Object* parent = nullptr);

// Fits the catalogue's laser sight on the weapon's side-rail mount (none: the weapon takes none)
// and switches it on with the weapon's hit mask and aim point (Laser::Fit, as the workshop does).
game::Laser* fitLaserSight(eng::Object* weapon);

}  // namespace content::weapons
