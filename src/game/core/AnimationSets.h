#pragma once
// Which animator controller the soldier uses for the weapon in hand, by the weapon's catalogue
// name. Names match exactly, case included: "TYPE-99" and "Type-20" are different weapons, and a
// name in no row keeps whatever controller the soldier had.
#include <array>
#include <string_view>

namespace game {

struct AnimationSet {
  const char* weapon;
  const char* controller;  // resource path
};

inline constexpr const char* UnarmedController = "Animations/Player_UNARMED";

inline constexpr std::array<AnimationSet, 22> AnimationSets = {{
    {"SCAR-L", "Animations/SCAR-L/Player_SCARL"},
    {"AKM", "Animations/AK47/Player_AKM"},
    {"M16A4", "Animations/M16/Player_M16"},
    {"M82", "Animations/M82/Player_M82"},
    {"M9_Berretta", "Animations/Berretta_M9/Berretta_M9"},
    {"Da-Eagle", "Animations/Da-Eagle/Da-Eagle"},
    {"M870", "Animations/M870/Player_M870"},
    {"MP5", "Animations/MP5/Player_MP5"},
    {"M249", "Animations/M249/Player_M249"},
    {"mini-UZI", "Animations/UZI/Player_UZI"},
    {"FAL", "Animations/FAL/Player_FAL"},
    {"SCAR-H", "Animations/SCAR-H/Player_SCAR-H"},
    {"G17", "Animations/G17/Player_G17"},
    {"Katana", "Animations/Katana/Player_Katana"},
    {"HK416", "Animations/HK416/Player_HK416"},
    {"P90", "Animations/P90/Player_P90"},
    {"M16A1", "Animations/M16A1/Player_M16A1"},
    {"M1-GARAND", "Animations/M1-GARAND/Player_M1-GARAND"},
    {"TYPE-99", "Animations/TYPE-99/Player_TYPE-99"},
    {"Type-20", "Animations/Type-20/Player_Type-20"},
    {"57", "Animations/57/Player_57"},
    {"MDR", "Animations/MDR/Player_MDR"},
}};

// The controller path for the weapon name, or null when no row names it.
const char* AnimatorControllerFor(std::string_view weaponName);

}  // namespace game
