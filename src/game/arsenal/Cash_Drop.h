#pragma once
// Dropped Dollars: pulled towards the soldier once a dying zombie hands him over, paid on touch.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class Dollars_Handler;

class Cash_Drop : public eng::Component {
 public:
  int Dollars = 1;
  eng::Ref<Dollars_Handler> Dolla_Handla;
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Rigidbody2D> rgbd2D;

  void onStart() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& c) override;
};

}  // namespace game
