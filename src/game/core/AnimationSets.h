#pragma once
// Which animator controller the soldier uses for the weapon in hand, by the weapon's catalogue
// name. Names match exactly, case included: "TYPE-99" and "Type-20" are different weapons, and a
// name in no row keeps whatever controller the soldier had.
//
// The rows come from the animation data, not from a list kept here: every controller of
// assets/animations/controllers.json whose file is "soldier/weapons/<weapon name>.controller.json"
// is that weapon's set. Adding a weapon is data and art: its catalogue entry, its controller file
// and its line in controllers.json.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AnimationSet {
  std::string weapon;
  std::string controller;  // resource path
};

inline constexpr const char* UnarmedController = "Animations/Player_UNARMED";

// Every weapon's row, read once from the animation data (per asset root), sorted by weapon name.
const std::vector<AnimationSet>& AnimationSets();

// The controller path for the weapon name, or null when no row names it.
const char* AnimatorControllerFor(std::string_view weaponName);

}  // namespace game
