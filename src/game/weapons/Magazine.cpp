#include "game/weapons/Magazine.h"

namespace game {

void Magazine::CheckMagPercentage() {
  // A magazine measured against no capacity reads empty rather than infinitely full.
  Ammo_Percentage = MaxAmmo > 0 ? static_cast<float>(Capacity) / MaxAmmo * 100.0f : 0.0f;
  decimal_Percentage = Ammo_Percentage * 0.01f;
}

void Magazine::Fill(int rounds, int capacity) {
  Capacity = rounds;
  MaxAmmo = static_cast<float>(capacity);
  CheckMagPercentage();
}

}  // namespace game
