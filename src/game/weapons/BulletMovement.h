#pragma once
// A visible bullet that flies straight along its own right axis and destroys itself after
// `timeToDestroy` seconds.
#include "engine/core/component.h"

namespace game {

class BulletMovement : public eng::Component {
 public:
  int speed = 250;
  float timeToDestroy = 3;

  void onEnable() override;
  void update() override;
};

}  // namespace game
