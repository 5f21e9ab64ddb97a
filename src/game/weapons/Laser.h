#pragma once
// The laser sight on a side rail: a beam from the attachment to the first thing on the weapon's
// line of fire, refreshed every set_Timer seconds. The workshop switches it on when it fits it.
#include "engine/core/core.h"
#include "engine/physics/physics_types.h"

namespace eng {
class LineRenderer;
}

namespace game {

class PickupManager;

class Laser : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<game::PickupManager> Player_PickupManager;
  eng::LayerMask WhatToHit = eng::kDefaultRaycastLayers;
  eng::Ref<eng::LineRenderer> LR;
  bool laser_enabled = false;
  eng::Ref<eng::Transform> weaponTip;
  eng::Ref<eng::Transform> weaponRange;
  eng::Vec2 range{0, 0};
  eng::Vec2 firePos{0, 0};
  eng::RaycastHit2D hit;
  float set_Timer = 0.1f;
  float timer = 0;

  void onStart() override;
  void fixedUpdate() override;
  void update() override;
};

}  // namespace game
