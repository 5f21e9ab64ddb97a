#pragma once
// A dropped first-aid kit: health for the soldier, with no upper limit.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Player_Health;

class Health_Drop : public eng::Component {
 public:
  float Health = 10;
  eng::Ref<eng::Object> Player;
  eng::Ref<Player_Health> PH;

  void onStart() override;
  void onCollisionEnter(const eng::Collision& c) override;
};

}  // namespace game
