#pragma once
// Keeps a label or panel that hangs under the soldier readable: when the soldier is mirrored the
// object mirrors itself back, so it always has a positive world scale.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerMovement;

class UIFlip : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<game::PlayerMovement> Player_Movement;

  void onCreate() override;
  void onStart() override;
  void update() override;

  void Positive_Flip();
  void Negative_Flip();
};

}  // namespace game
