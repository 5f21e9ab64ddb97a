#pragma once
// One magazine: its round count and how full it is. Primary_Magazine and Secondary_Magazine are the
// two kinds (rifle and pistol magazines), alike in everything but which list they live in.
#include "engine/core/component.h"

namespace game {

class Magazine : public eng::Component {
 public:
  int Capacity = 0;
  // The capacity the percentage is measured against.
  float MaxAmmo = 30;
  float Ammo_Percentage = 0;
  float decimal_Percentage = 0;

  void CheckMagPercentage();
  // Sets the round count and the capacity it is measured against, and recomputes the fill.
  void Fill(int rounds, int capacity);
};

}  // namespace game
