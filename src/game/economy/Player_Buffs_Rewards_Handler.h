#pragma once
// The timed double boosts: hits read x2Cash and x2Damage, levels read the XP flags. Each boost counts
// down in game time; it rides on the kept soldier, so one earned in the base lasts into the wave
// level. Boosts are never stored: they end at quit and with the soldier (a restart).
#include <string>
#include <utility>
#include <vector>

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
  // The seconds left, republished every frame for the read-outs.
  float Operator_Cooldown = 0;
  float Weapon_Cooldown = 0;
  float Cash_Cooldown = 0;
  float Damage_Cooldown = 0;

  Player_Buffs_Rewards_Handler();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void update() override;

  // Start or restart one boost for i seconds: a running one is reset, never stacked.
  void XPOp(float i);
  void XPweap(float i);
  void CashMult(float i);
  void DamageMult(float i);

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;
};

}  // namespace game
