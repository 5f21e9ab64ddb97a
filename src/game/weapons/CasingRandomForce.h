#pragma once
// On each spent casing: a random kick up and along the casing, and a random spin, so no two
// casings tumble alike.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class CasingRandomForce : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody2D> rgb2D;

  void onCreate() override;
  void onStart() override;
  void ApplyForce();
};

}  // namespace game
