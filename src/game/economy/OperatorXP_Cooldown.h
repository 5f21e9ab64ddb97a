#pragma once
// The time left of the double operator XP boost.
#include "game/economy/Boost_Cooldown_Readout.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"

namespace game {

class OperatorXP_Cooldown : public Boost_Cooldown_Readout {
 protected:
  float value(const Player_Buffs_Rewards_Handler& h) const override { return h.Operator_Cooldown; }
};

}  // namespace game
