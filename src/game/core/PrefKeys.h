#pragma once
// The preference-store keys of the game, exactly as stored (case counts). Each key always holds
// the same type, noted beside it. Absent keys read as 0, 0.0 or "".
#include <string>
#include <string_view>

namespace game::PrefKeys {

inline constexpr const char* Dollars = "Dollars";                          // int, created as 500
inline constexpr const char* Samples = "Samples";                          // int, created as 0
inline constexpr const char* Operator_Level = "Operator_Level";            // int
inline constexpr const char* Operator_Exp = "Operator_Exp";                // float, bar fill 0..1
inline constexpr const char* Inventory = "Inventory";                      // string, id list (gun locker)
inline constexpr const char* Player_Equipped_Weapons = "Player_Equipped_Weapons";  // string, id list (slots)
inline constexpr const char* Helmet_num = "Helmet_num";                    // int
inline constexpr const char* Vest_num = "Vest_num";                        // int
inline constexpr const char* Torso_num = "Torso_num";                      // int
inline constexpr const char* Pants_num = "Pants_num";                      // int
inline constexpr const char* Outfit = "Outfit";                            // string, id list
inline constexpr const char* Wave = "Wave";                                // int, created as 0
inline constexpr const char* Control_Scheme = "Control_Scheme";            // int, 0..2
inline constexpr const char* AllowedNumberofEnemy = "AllowedNumberofEnemy";  // int, 10 when <= 0
inline constexpr const char* Daily_Reward_DateTime = "Daily_Reward_DateTime";  // string
inline constexpr const char* PREFS = "PREFS";                              // string "TRUE!"

// Starting values of the keys that are created when absent.
inline constexpr int StartingDollars = 500;
inline constexpr int DefaultAllowedNumberofEnemy = 10;

// A stored int: the value read when the key is absent or its row is damaged, and the range the game
// can play. ReadInt (StoredNumbers.h) brings a number outside the range to its nearer end, logs it
// and stores the mended number; balance arithmetic saturates at the same ends.
struct IntKey {
  const char* name;
  int absent;
  int lo, hi;
};
// Nine digits fit the HUD's read-outs, and sums of two balances never leave an int.
inline constexpr int MaxBalance = 999'999'999;
// Each wave adds one zombie built up front (a ragdoll of a dozen bodies): a thousand waves is a
// thousand bodies in the pool, about what the wave level can hold and still play.
inline constexpr int MaxWave = 1000;
inline constexpr int MaxOperatorLevel = 9999;
inline constexpr IntKey DollarsKey{Dollars, StartingDollars, 0, MaxBalance};
inline constexpr IntKey SamplesKey{Samples, 0, 0, MaxBalance};
inline constexpr IntKey Operator_LevelKey{Operator_Level, 0, 0, MaxOperatorLevel};
inline constexpr IntKey WaveKey{Wave, 0, 0, MaxWave};

// Per-weapon keys, prefixed with the weapon's catalogue name ("SCAR-L" -> "SCAR-L_Level").
inline std::string WeaponLevel(std::string_view weaponName) { return std::string(weaponName) + "_Level"; }  // int
inline std::string WeaponExp(std::string_view weaponName) { return std::string(weaponName) + "_Exp"; }      // float
inline std::string WeaponAttachments(std::string_view weaponName) {  // string, attachment list
  return std::string(weaponName) + "_Attachments";
}

}  // namespace game::PrefKeys
