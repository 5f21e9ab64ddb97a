#pragma once
// What the four boost read-outs share: each shows the time left of one boost as "mm:ss", or
// "Inactive". A chip, when given, shows only while the boost runs (the HUD's chips); the read-out
// itself then sits outside the chip, so hiding it does not stop the read-out.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
class Object;
}  // namespace eng

namespace game {

class Player_Buffs_Rewards_Handler;

class Boost_Cooldown_Readout : public eng::Component {
 public:
  eng::Ref<eng::Text> text;
  // Optional: active while the boost runs.
  eng::Ref<eng::Object> chip;

  void onCreate() override;
  void update() override;
  // Formats the time left: "Inactive" when not above 0, else minutes and seconds of t + 1.
  void updateTimer(float currentTime);
  static std::string Format(float currentTime);

 protected:
  virtual float value(const Player_Buffs_Rewards_Handler& h) const = 0;
};

}  // namespace game
