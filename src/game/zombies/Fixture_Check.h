#pragma once
// A loose sprite piece: once it comes off it is detached from its parent and removed 3 s later.
#include "engine/core/component.h"

namespace game {

class Fixture_Check : public eng::Component {
 public:
  Fixture_Check();
  void Fixture_Destroyed();
  void Make_Detached_Kinematic();
};

}  // namespace game
