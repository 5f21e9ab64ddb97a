#pragma once
// For a casing or magazine that is made rather than taken from a pool: it destroys itself
// `timeToDestroy` seconds after it appears, so dropped copies do not pile up.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
}

namespace game {

class CasingTimeToDestroy : public eng::Component {
 public:
  float timeToDestroy = 2;
  eng::Ref<eng::Collider> Casing_Collider;

  void onEnable() override;
};

}  // namespace game
