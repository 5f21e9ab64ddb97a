#pragma once
// A trigger area around the soldier that tells his input whether a zombie is within reach: a limb
// (layer 8) coming in sets it; while one stays, a live walker keeps it set and a dead one clears
// it; anything leaving clears it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerInput;

class Melee_Indicator : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<game::PlayerInput> PI;

  void onStart() override;
  void onTriggerEnter(eng::Collider* other) override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;
};

}  // namespace game
