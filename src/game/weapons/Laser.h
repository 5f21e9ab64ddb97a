#pragma once
// The laser sight on a side rail: ten times a second (set_Timer) it casts along the weapon's line
// of fire and draws its beam from the attachment to the first thing hit, or to the weapon's aim
// point when nothing is in the way. It works once fitted (Fit: the workshop's side-rail step), and
// the beam shows only while its weapon is the one in hand.
#include "engine/core/core.h"
#include "engine/physics/physics_types.h"

namespace eng {
class LineRenderer;
}

namespace game {

class PickupManager;
class PlayerShoot;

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

  static constexpr float kFirstCastDelay = 3;

  void onStart() override;
  void fixedUpdate() override;
  void update() override;

  // Fitting on a weapon: the weapon's hit mask and aim point, and the beam switched on.
  void Fit(const PlayerShoot& weapon);

 private:
  eng::Routine firstCast();
};

}  // namespace game
