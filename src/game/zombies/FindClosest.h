#pragma once
// A debugging aid: every physics step, finds the walker nearest to this object.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Zombie_Health;

class FindClosest : public eng::Component {
 public:
  // The nearest walker found in the last step (only for looking at in a dump or debugger).
  eng::Ref<Zombie_Health> closest;

  void fixedUpdate() override { FindClosestEnemy(); }
  void FindClosestEnemy();
};

}  // namespace game
