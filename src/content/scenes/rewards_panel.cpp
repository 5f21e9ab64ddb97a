#include "content/scenes/rewards_panel.h"

#include <string>

#include "content/scenes/interface.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "game/economy/CashMultiplier_Cooldown.h"
#include "game/economy/DailyReward_Handler.h"
#include "game/economy/DamageMultiplier_Cooldown.h"
#include "game/economy/OperatorXP_Cooldown.h"
#include "game/economy/Reward_Advert_Button.h"
#include "game/economy/WeaponXP_Cooldown.h"

namespace content::scenes {

namespace {

namespace ui = eng::ui;
using eng::Anchor;
using eng::Color;
using eng::Object;
using eng::TextAlign;
using eng::Vec2;

// Between the base menu and the balances, so the claim's notice stays readable over it.
constexpr int kRewardsSort = 32;

// One a day, drawn from these and gone from the list for the rest of the visit.
const char* const kDailyWeapons[] = {"AKM", "MP5", "M870", "Da-Eagle", "SCAR-L", "FAL", "P90"};

// A boost's row: what it doubles, its time left, and the button that plays the advert.
template <class Readout>
eng::Button* boostRow(Object* panel, int i, const char* button, const char* what) {
  const float y = -286.0f - i * 90.0f;
  eng::Image* row = ui::makePanel(std::string("Boost_Row_") + std::to_string(i + 1), panel, Anchor::StretchTop, {0, y},
                                  {-96, 80});
  row->raycastTarget = false;
  screenLabel("Boost_Name", row->object(), Anchor::Left, {28, 0}, {430, 56}, what, 34, TextAlign::Left, {1, 1, 1, 1});
  eng::Text* left = screenLabel("Boost_Time", row->object(), Anchor::Center, {40, 0}, {220, 56}, "Inactive", 32,
                                TextAlign::Center, kScreenMuted);
  left->font = eng::Text::kMono;
  row->object()->addComponent<Readout>()->text = left;
  return menuButton(button, row->object(), Anchor::Right, {-12, 0}, "WATCH AD", false, {300, 68});
}

}  // namespace

RewardsPanel buildRewardsPanel(Object* parent) {
  RewardsPanel p{};
  p.canvas = taggedCanvas("Canvas_Rewards", "", kRewardsSort, parent);
  Object* root = p.canvas->object();
  dimmer(root, 0.62f);
  // Below the balances and the notice under them, which reports the claim.
  eng::Image* panel = titledPanel("Panel", root, {1320, 770}, "REWARDS", {0, -130});
  Object* sheet = panel->object();

  eng::Image* daily = ui::makePanel("Daily_Row", sheet, Anchor::StretchTop, {0, -100}, {-96, 130});
  daily->raycastTarget = false;
  screenLabel("Daily_Title", daily->object(), Anchor::TopLeft, {28, -14}, {640, 52}, "DAILY REWARD", 36,
              TextAlign::Left, kScreenGold);
  screenLabel("Daily_Line", daily->object(), Anchor::BottomLeft, {28, 16}, {720, 44}, "A free weapon, once a day.", 30,
              TextAlign::Left, kScreenMuted);
  p.claim = menuButton("Daily_Reward_Button", daily->object(), Anchor::Right, {-12, 0}, "CLAIM", true, {300, 90});
  auto* handler = daily->object()->addComponent<game::DailyReward_Handler>();
  for (const char* w : kDailyWeapons) handler->weapons.emplace_back(w);
  eng::Ref<game::DailyReward_Handler> h = handler;
  p.claim->onClick.set([h] {
    if (game::DailyReward_Handler* d = h.get()) d->Reward();
  });

  screenLabel("Boosts_Title", sheet, Anchor::StretchTop, {0, -242}, {-96, 36}, "DOUBLE BOOSTS - 5 MINUTES EACH", 30,
              TextAlign::Left, kScreenMuted);
  p.boost[0] = boostRow<game::OperatorXP_Cooldown>(sheet, 0, "Reward_XP_Operator_Button", "x2 Operator XP");
  p.boost[1] = boostRow<game::WeaponXP_Cooldown>(sheet, 1, "Reward_XP_Weapon_Button", "x2 Weapon XP");
  p.boost[2] = boostRow<game::CashMultiplier_Cooldown>(sheet, 2, "Reward_Cash_Button", "x2 Cash");
  p.boost[3] = boostRow<game::DamageMultiplier_Cooldown>(sheet, 3, "Reward_Damage_Button", "x2 Damage");

  // Each button names its reward to the run's one advert, which binds its own show with each load.
  for (int i = 0; i < 4; ++i) p.boost[size_t(i)]->object()->addComponent<game::Reward_Advert_Button>()->option = i + 1;

  p.back = menuButton("Back_Button", sheet, Anchor::Bottom, {0, 22}, "BACK", false, {380, 90});
  p.canvas->setEnabled(false);
  return p;
}

}  // namespace content::scenes
