#include "game/economy/Level.h"

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/rounding.h"

namespace game {

namespace {
template <class T>
T* tagged(std::string_view tag) {
  eng::Object* o = eng::findWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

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
  level_text = tagged<eng::Text>("player_level_text");
  Exp_text = tagged<eng::Text>("player_level_exp_text");
  expBar = tagged<eng::Image>("Player_Level_Bar");
}

void Level::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Level::onStart() {
  if (!eng::Prefs::HasKey("Operator_Level") && !eng::Prefs::HasKey("Operator_Exp")) {
    eng::Prefs::SetInt("Operator_Level", 0);
    eng::Prefs::SetFloat("Operator_Exp", 0);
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
  if (eng::Prefs::HasKey("Operator_Level") && eng::Prefs::HasKey("Operator_Exp")) {
    level = eng::Prefs::GetInt("Operator_Level");
    setFill(eng::Prefs::GetFloat("Operator_Exp"));
    eng::log::info("LEVEL_CHECK: SUCCESS!");
  } else {
    eng::Prefs::SetInt("Operator_Level", 0);
    eng::Prefs::SetFloat("Operator_Exp", 0);
  }
  showLevel();
  showExp();
}

void Level::Level_up_handler(float exp_recieved) {
  exp = initial_xp_multiplier * exp_recieved;
  Player_Buffs_Rewards_Handler* boosts = Player_Buffs_Rewards_Handler::SharedInstance.get();
  if (boosts && boosts->x2Xp_Operator) exp *= 2;
  setFill(fill_ + exp);
  showExp();
  if (fill_ < 1) {
    SetEXP();
    return;
  }
  if (initial_xp_multiplier > 0.0002f) initial_xp_multiplier -= 0.0001f;
  level += 1;
  showLevel();
  setFill(0);
  SetLvl();
}

void Level::SetEXP() { eng::Prefs::SetFloat("Operator_Exp", fill_); }
void Level::SetLvl() { eng::Prefs::SetInt("Operator_Level", level); }

}  // namespace game
