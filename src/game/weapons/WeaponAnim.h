#pragma once
// The soldier's animator as the weapon drives it: parameters (hashed once) and layer indices.
#include "engine/animation/animator_controller.h"

namespace game::anim {

// Layers: 0 legs and body, 1 the weapon in the arms (shots, recoil, reloads), 2 close quarters and
// melee strikes, 3 gear, 4 the kick.
inline constexpr int kWeaponLayer = 1;
inline constexpr int kMeleeLayer = 2;

inline constexpr eng::AnimParam kShoot{"Shoot"};
inline constexpr eng::AnimParam kReload{"Reload"};
inline constexpr eng::AnimParam kReloadTactical{"Reload_Tactical"};
inline constexpr eng::AnimParam kLoad{"Load"};
inline constexpr eng::AnimParam kReloadCheck{"ReloadCheck"};
inline constexpr eng::AnimParam kRecoil{"Recoil"};
inline constexpr eng::AnimParam kNearCheck{"Near_Check"};

}  // namespace game::anim
