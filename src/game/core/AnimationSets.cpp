#include "game/core/AnimationSets.h"

namespace game {

const char* AnimatorControllerFor(std::string_view weaponName) {
  const char* found = nullptr;
  // Every row is tested; the names are distinct, so at most one matches.
  for (const AnimationSet& row : AnimationSets)
    if (weaponName == row.weapon) found = row.controller;
  return found;
}

}  // namespace game
