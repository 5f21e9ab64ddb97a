#pragma once
// Weapon rarity, 1 to 5, and how every weapon panel, list button and slot icon shows it. Any other
// value shows as "Common". The shop price grows with the square of the rarity.
#include <array>
#include <string>

#include "engine/core/math.h"

namespace game {

struct RarityStyle {
  const char* label;
  eng::Color labelColour;  // also the panel background
  eng::Color barColour;    // the fills of the stat bars
};

inline constexpr eng::Color RarityGold{1, 0.92156863f, 0.015686275f, 1};

inline constexpr std::array<RarityStyle, 5> RarityStyles = {{
    {"Common", {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}},
    {"Uncommon", {0, 1, 0, 1}, {0, 1, 0, 1}},
    {"Rare", {0, 1, 1, 1}, {0, 1, 1, 1}},
    {"Epic", {1, 0, 1, 1}, {1, 0, 1, 1}},
    {"Iconic/Legendary", RarityGold, RarityGold},
}};

const RarityStyle& RarityOf(int rarity);

// The stats a weapon panel shows, from the weapon's PlayerShoot.
struct WeaponPanelStats {
  float penetrating_Power = 0;
  float fireRate = 0;
  float damage = 0;
  std::string WeaponClass;
  int MaxAmmo = 0;
};

// A panel that shows a weapon: Show_UI, the gun-locker and shop list buttons implement it over
// their own widgets. Panels without stats leave setStats as it is.
class WeaponPanel {
 public:
  virtual ~WeaponPanel() = default;
  // Class label text and colour; the background takes the same colour.
  virtual void setRarityClass(const std::string& label, const eng::Color& colour) = 0;
  // Fills of the penetration, fire-rate and power bars.
  virtual void setStatFills(const eng::Color& colour) = 0;
  // Name label, the three sliders, class text and capacity text (MaxAmmo in decimal).
  virtual void setStats(const std::string& /*name*/, const WeaponPanelStats& /*stats*/, const std::string& /*capacity*/) {}
};

// The rarity styling: label, background and bar fills.
void Initialize_Stats(WeaponPanel& panel, int rarity);
// The styling, then the weapon's name and stats.
void Initialize_Stats(WeaponPanel& panel, int rarity, const std::string& name, const WeaponPanelStats& stats);

}  // namespace game
