#pragma once
// The time left of the double weapon XP boost.
#include "game/economy/Boost_Cooldown_Readout.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"

namespace game {

class WeaponXP_Cooldown : public Boost_Cooldown_Readout {
 protected:
  float value(const Player_Buffs_Rewards_Handler& h) const override { return h.Weapon_Cooldown; }
};

}  // namespace game
