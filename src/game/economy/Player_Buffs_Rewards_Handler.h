#pragma once
// The timed double boosts. Only the flags live here so far: hits read x2Cash and x2Damage, levels
// read the XP flags. The 300 s countdowns and the daily reward join this class.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Player_Buffs_Rewards_Handler : public eng::Component {
 public:
  static inline eng::Ref<Player_Buffs_Rewards_Handler> SharedInstance;

  float x2Xp_Operator_Cooldown_time = 0;
  float x2Xp_Weapon_Cooldown_time = 0;
  float x2Cash_Cooldown_time = 0;
  float x2Damage_Cooldown_time = 0;
  bool x2Xp_Operator = false;
  bool x2Xp_Weapon = false;
  bool x2Cash = false;
  bool x2Damage = false;

  void onCreate() override { SharedInstance = this; }
  void onDestroy() override {
    if (SharedInstance.get() == this) SharedInstance.reset();
  }
};

}  // namespace game
