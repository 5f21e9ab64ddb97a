#pragma once
// The cutting edge of a melee weapon (the "Blade" under a katana). While a strike is under way
// (the weapon's OnShoot switches the edge's collider on, the end of the slash switches it off),
// each limb the edge meets is cut once per contact point with the weapon's damage and push.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class PickupManager;
class PlayerShoot;

class Player_primary_Melee : public eng::Component {
 public:
  eng::Ref<game::PlayerShoot> ps;
  eng::Ref<game::PickupManager> Player_PickupManager;
  eng::Ref<eng::ParticleSystem> BloodParticleFX;  // not used by the behaviour
  float range = 100;                              // not used
  std::vector<eng::Vec2> Contact_Points = std::vector<eng::Vec2>(2);

  void onStart() override;
  void onCollisionEnter(const eng::Collision& c) override;
  // A limb that is a trigger area (a walker's): one cut where the edge meets it.
  void onTriggerEnter(eng::Collider* other) override;
};

}  // namespace game
