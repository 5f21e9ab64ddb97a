#include "game/economy/Player_Buffs_Rewards_Handler.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_format.h"

namespace game {

namespace {

// Seconds from a call by name: a float, or a whole number from a button binding.
float seconds(const eng::MethodArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return float(*i);
  return 0;
}

// One boost's step: a time still above 0 runs down; otherwise the boost ends. So a boost stays on
// for one frame after its time reaches 0, and that frame may publish a time just below 0.
void tick(bool& on, float& left, float dt) {
  if (!on) return;
  if (left > 0) {
    left -= dt;
  } else {
    on = false;
    left = 0;
  }
}

}  // namespace

Player_Buffs_Rewards_Handler::Player_Buffs_Rewards_Handler() {
  exposeArg("XPOp", [this](const eng::MethodArg& a) { XPOp(seconds(a)); });
  exposeArg("XPweap", [this](const eng::MethodArg& a) { XPweap(seconds(a)); });
  exposeArg("CashMult", [this](const eng::MethodArg& a) { CashMult(seconds(a)); });
  exposeArg("DamageMult", [this](const eng::MethodArg& a) { DamageMult(seconds(a)); });
}

void Player_Buffs_Rewards_Handler::onCreate() { SharedInstance = this; }

void Player_Buffs_Rewards_Handler::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Player_Buffs_Rewards_Handler::onStart() {
  x2Xp_Operator = x2Xp_Weapon = x2Cash = x2Damage = false;
}

void Player_Buffs_Rewards_Handler::update() {
  const float dt = eng::deltaTime();
  tick(x2Xp_Operator, x2Xp_Operator_Cooldown_time, dt);
  tick(x2Xp_Weapon, x2Xp_Weapon_Cooldown_time, dt);
  tick(x2Cash, x2Cash_Cooldown_time, dt);
  tick(x2Damage, x2Damage_Cooldown_time, dt);
  Operator_Cooldown = x2Xp_Operator_Cooldown_time;
  Weapon_Cooldown = x2Xp_Weapon_Cooldown_time;
  Cash_Cooldown = x2Cash_Cooldown_time;
  Damage_Cooldown = x2Damage_Cooldown_time;
}

void Player_Buffs_Rewards_Handler::XPOp(float i) {
  x2Xp_Operator = true;
  x2Xp_Operator_Cooldown_time = i;
}
void Player_Buffs_Rewards_Handler::XPweap(float i) {
  x2Xp_Weapon = true;
  x2Xp_Weapon_Cooldown_time = i;
}
void Player_Buffs_Rewards_Handler::CashMult(float i) {
  x2Cash = true;
  x2Cash_Cooldown_time = i;
}
void Player_Buffs_Rewards_Handler::DamageMult(float i) {
  x2Damage = true;
  x2Damage_Cooldown_time = i;
}

void Player_Buffs_Rewards_Handler::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  using eng::ui_detail::num;
  out.emplace_back("x2Xp_Operator", x2Xp_Operator ? "true" : "false");
  out.emplace_back("x2Xp_Weapon", x2Xp_Weapon ? "true" : "false");
  out.emplace_back("x2Cash", x2Cash ? "true" : "false");
  out.emplace_back("x2Damage", x2Damage ? "true" : "false");
  out.emplace_back("Operator_Cooldown", num(Operator_Cooldown));
  out.emplace_back("Weapon_Cooldown", num(Weapon_Cooldown));
  out.emplace_back("Cash_Cooldown", num(Cash_Cooldown));
  out.emplace_back("Damage_Cooldown", num(Damage_Cooldown));
}

}  // namespace game
