#pragma once
// The time left of the double damage boost.
#include "game/economy/Boost_Cooldown_Readout.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"

namespace game {

class DamageMultiplier_Cooldown : public Boost_Cooldown_Readout {
 protected:
  float value(const Player_Buffs_Rewards_Handler& h) const override { return h.Damage_Cooldown; }
};

}  // namespace game
