#include "game/economy/Level.h"

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_format.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/core/StoredNumbers.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/rounding.h"

namespace game {

Level::Level() {
  exposeArg("Level_up_handler", [this](const eng::MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) Level_up_handler(*f);
  });
  expose("level_check", [this] { level_check(); });
  expose("SetEXP", [this] { SetEXP(); });
  expose("SetLvl", [this] { SetLvl(); });
}

void Level::onCreate() {
  SharedInstance = this;
  level_text = FindWithTag<eng::Text>("player_level_text");
  Exp_text = FindWithTag<eng::Text>("player_level_exp_text");
  expBar = FindWithTag<eng::Image>("Player_Level_Bar");
}

void Level::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Level::onStart() {
  // The scene has set its multiplier by now; the level's own one derives from it.
  scene_xp_multiplier = initial_xp_multiplier;
  if (!eng::Prefs::HasKey(PrefKeys::Operator_Level) && !eng::Prefs::HasKey(PrefKeys::Operator_Exp)) {
    eng::Prefs::SetInt(PrefKeys::Operator_Level, 0);
    eng::Prefs::SetFloat(PrefKeys::Operator_Exp, 0);
    return;
  }
  level_check();
  eng::log::info("LEVEL_CHECK!");
}

void Level::setFill(float f) {
  fill_ = std::clamp(f, 0.0f, 1.0f);
  if (eng::Image* bar = expBar.get()) bar->setFillAmount(fill_);
}

void Level::showExp() {
  if (eng::Text* t = Exp_text.get()) t->text = "EXP " + std::to_string(RoundHalfToEven(fill_ * 1000.0)) + "/1000";
}

void Level::showLevel() {
  if (eng::Text* t = level_text.get()) t->text = "Level " + std::to_string(level);
}

void Level::level_check() {
  const bool hasLevel = eng::Prefs::HasKey(PrefKeys::Operator_Level), hasExp = eng::Prefs::HasKey(PrefKeys::Operator_Exp);
  if (hasLevel && hasExp) {
    level = ReadInt(PrefKeys::Operator_LevelKey);
    setFill(ReadFill(PrefKeys::Operator_Exp));
    eng::log::info("LEVEL_CHECK: SUCCESS!");
  } else {
    // One key lost keeps what the other holds: a lost fill must not take the level with it.
    level = hasLevel ? ReadInt(PrefKeys::Operator_LevelKey) : 0;
    setFill(hasExp ? ReadFill(PrefKeys::Operator_Exp) : 0);
    SetLvl();
    SetEXP();
  }
  initial_xp_multiplier = MultiplierForLevel(scene_xp_multiplier, level);
  showLevel();
  showExp();
}

float Level::MultiplierForLevel(float sceneMultiplier, int level) {
  constexpr double kStep = 0.0001, kFloor = 0.0002;
  const double m = static_cast<double>(sceneMultiplier) - kStep * std::max(level, 0);
  // A scene multiplier already at or below the floor is kept as it is, as the count-down would.
  if (sceneMultiplier <= static_cast<float>(kFloor)) return sceneMultiplier;
  return static_cast<float>(std::max(kFloor, m));
}

void Level::Level_up_handler(float exp_recieved) {
  exp = initial_xp_multiplier * exp_recieved;
  Player_Buffs_Rewards_Handler* boosts = Player_Buffs_Rewards_Handler::SharedInstance.get();
  if (boosts && boosts->x2Xp_Operator) exp *= 2;
  setFill(fill_ + exp);
  showExp();
  // At the top level the bar stays full: the level never runs past what the store can hold.
  if (fill_ < 1 || level >= PrefKeys::MaxOperatorLevel) {
    SetEXP();
    return;
  }
  level += 1;
  initial_xp_multiplier = MultiplierForLevel(scene_xp_multiplier, level);
  showLevel();
  setFill(0);
  SetLvl();
  // The empty bar is stored with the new level, or a quit now would bring back the old full bar.
  SetEXP();
}

void Level::SetEXP() { eng::Prefs::SetFloat(PrefKeys::Operator_Exp, fill_); }
void Level::SetLvl() { eng::Prefs::SetInt(PrefKeys::Operator_Level, level); }

void Level::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("level", std::to_string(level));
  out.emplace_back("fill", eng::ui_detail::num(fill_));
  out.emplace_back("initial_xp_multiplier", eng::ui_detail::num(initial_xp_multiplier));
}

}  // namespace game
