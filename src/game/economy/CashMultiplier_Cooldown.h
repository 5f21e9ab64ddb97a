#pragma once
// The time left of the double cash boost.
#include "game/economy/Boost_Cooldown_Readout.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"

namespace game {

class CashMultiplier_Cooldown : public Boost_Cooldown_Readout {
 protected:
  float value(const Player_Buffs_Rewards_Handler& h) const override { return h.Cash_Cooldown; }
};

}  // namespace game
