#pragma once
// A dropped Sample: pulled towards the soldier once a dying zombie hands him over, kept on touch.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Dollars_Handler;

class Sample_Drop : public eng::Component {
 public:
  int Samples = 1;
  eng::Ref<Dollars_Handler> Dolla_Handla;
  eng::Ref<eng::SpriteRenderer> This_Sprite;
  std::string Primary_sample_Sprite;
  std::string Secondary_sample_Sprite;
  std::string Tertiary_sample_Sprite;
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Rigidbody2D> rgbd2D;

  void onStart() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& c) override;
};

}  // namespace game
