#pragma once
// Holds a list of ragdoll bodies for scene events; resetting them changes nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class NoSelfCol;

class Zombie_Holder : public eng::Component {
 public:
  std::vector<eng::Ref<NoSelfCol>> NSCs;

  Zombie_Holder() {
    expose("Reset_Components", [this] { Reset_Components(); });
  }
  void Reset_Components() {
    for (auto& n : NSCs) (void)n;
  }
};

}  // namespace game
