/*
 * Looks up the style for a rarity and pushes it, then the name and stats if given, into a panel
 * through its virtual setters.
 */
#include "game/arsenal/Rarity.h"

namespace game {

const RarityStyle& RarityOf(int rarity) {
  // Rarity 5 reads entry 4, the last; 0 or 6 falls back to entry 0, so the index stays inside the
  // table.
  return rarity >= 2 && rarity <= 5 ? RarityStyles[rarity - 1] : RarityStyles[0];
}

void Initialize_Stats(WeaponPanel& panel, int rarity) {
  const RarityStyle& style = RarityOf(rarity);
  panel.setRarityClass(style.label, style.labelColour);
  panel.setStatFills(style.barColour);
}

void Initialize_Stats(WeaponPanel& panel, int rarity, const std::string& name, const WeaponPanelStats& stats) {
  Initialize_Stats(panel, rarity);
  panel.setStats(name, stats, std::to_string(stats.MaxAmmo));
}

}  // namespace game
