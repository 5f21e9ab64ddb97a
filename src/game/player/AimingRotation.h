#pragma once
// The mouse-pointer form of the soldier's aiming rule, for an object that carries it: turns
// rotateObject towards the pointer and mirrors its own object when the pointer crosses over.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AimingRotation : public eng::Component {
 public:
  int rotationOffset = 90;
  bool direction = true;
  eng::Ref<eng::Object> rotateObject;

  void onStart() override;
  void update() override;
};

}  // namespace game
