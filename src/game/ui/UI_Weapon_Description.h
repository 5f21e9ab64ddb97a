#pragma once
// The description on a gun-locker list entry: name, rarity label and colours, the three stat bars,
// class and capacity. The gun locker fills the texts and bars; this styles the rarity.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/arsenal/Rarity.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game {

class UI_Weapon_Description : public eng::Component, public WeaponPanel {
 public:
  eng::Ref<eng::Image> Background_Rarity_Color;
  eng::Ref<eng::Text> Item_Name;
  int rarity = 1;
  eng::Ref<eng::Text> Rarity_class;
  eng::Ref<eng::Slider> Penetration_Slider_Stats;
  eng::Ref<eng::Slider> Fire_Rate_Slider_Stats;
  eng::Ref<eng::Slider> Power_Slider_Stats;
  eng::Ref<eng::Text> Class;
  eng::Ref<eng::Text> Capacity;
  eng::Ref<eng::Image> Pen_stats_Fill;
  eng::Ref<eng::Image> rate_stats_Fill;
  eng::Ref<eng::Image> Pow_stats_Fill;
  int WEAPON_POS = 0;
  // The weapon's picture (its Show_UI icon); the lists fill it beside the stats.
  eng::Ref<eng::Image> Weapon_Icon;

  UI_Weapon_Description();
  void Initialize_Stats();
  void setIcon(const std::string& sprite);

  void setRarityClass(const std::string& label, const eng::Color& colour) override;
  void setStatFills(const eng::Color& colour) override;
  void setStats(const std::string& name, const WeaponPanelStats& stats, const std::string& capacity) override;
};

}  // namespace game
