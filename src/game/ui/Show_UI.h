#pragma once
// A weapon's information panel: floats over the weapon while it lies in the world and the soldier
// stands on it, and holds what the slots, the shop and the lists show of the weapon (its icon, its
// rarity, the operator level the shop asks for). It also blocks picking the weapon up for a moment
// after it has left the soldier.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/arsenal/Rarity.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game {

class PlayerShoot;

// What a panel shows of a weapon's firing values (all zero without a weapon component).
WeaponPanelStats PanelStatsOf(const PlayerShoot* weapon);

class Show_UI : public eng::Component, public WeaponPanel {
 public:
  int Level = 0;
  eng::Ref<game::PlayerShoot> Player_Shoot;
  eng::Ref<eng::Object> UI;
  bool enable_UI = false;
  std::string icon;  // sprite path
  bool isInteractable = true;
  eng::Ref<eng::Image> Background_Rarity_Color;
  eng::Ref<eng::Text> Item_Name;
  int rarity = 1;
  eng::Ref<eng::Text> Rarity_class;
  eng::Ref<eng::Slider> Penetration_Slider_Stats, Fire_Rate_Slider_Stats, Power_Slider_Stats;
  eng::Ref<eng::Text> Class;
  eng::Ref<eng::Text> Capacity;
  eng::Ref<eng::Image> Pen_stats_Fill, rate_stats_Fill, Pow_stats_Fill;

  static constexpr float kLockSeconds = 3;

  Show_UI();
  void onCreate() override;
  void onStart() override;
  void update() override;

  void Initialize_Stats();
  void isInteractable_enabled();
  void InteractionDisabling();

  // The panel's widgets (WeaponPanel).
  void setRarityClass(const std::string& label, const eng::Color& colour) override;
  void setStatFills(const eng::Color& colour) override;
  void setStats(const std::string& name, const WeaponPanelStats& stats, const std::string& capacity) override;
};

}  // namespace game
