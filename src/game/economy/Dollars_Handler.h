#pragma once
// Both currencies of the play scene: the balances, their read-outs, the stored copies, the reward
// for damaging a zombie and the short success and failure notices every buying part shows.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

namespace game {

class PickupManager;
class Player_Health;
class Shop_Inventory;
class PlayerInventory;

class Dollars_Handler : public eng::Component {
 public:
  int Dollars = 0;
  int Samples = 0;
  eng::Ref<eng::Text> Dollars_Text_UI;
  eng::Ref<eng::Text> Samples_Text_UI;
  eng::Ref<eng::Object> InsufficientFunds_Image_Indicator;
  eng::Ref<eng::Image> insuffy_image;
  eng::Ref<eng::Text> Insuffy_Text;
  bool insuffy = false;
  eng::Ref<eng::Object> Player;
  eng::Ref<PickupManager> PM;
  eng::Ref<Player_Health> PH;
  eng::Ref<Shop_Inventory> SI;
  eng::Ref<PlayerInventory> PI;

  static constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr eng::Color kGreen{0, 1, 0, 1};
  static constexpr eng::Color kRed{1, 0, 0, 1};
  static constexpr eng::Color kWhite{1, 1, 1, 1};

  Dollars_Handler();
  void onStart() override;
  void fixedUpdate() override;
  void onDestroy() override;

  void setDollars();
  void setSamples();
  void startEffect(eng::Text* label, eng::Color colour);
  eng::Routine Effects(float duration, eng::Color colour, eng::Ref<eng::Text> label);
  void InsufficientFunds(eng::Text* label);
  void SuccessFulTrasaction(eng::Text* label);
  void Reward(eng::Text* label);
  void Reward_Error(eng::Text* label);
  void CollectExp(float amount);
  void Player_CollectExp(float amount);

  // The pay for a damaging hit of `damage` (before the damage boost) on a zombie not yet dead.
  void HitReward(float damage);
  // Dollars paid for a hit of `damage`: a quarter, halves to even.
  static int HitDollars(float damage);

 private:
  void notice(eng::Text* label, eng::Color colour, const char* text);
  void storeBeforeQuit();
  int shownDollars_ = -1, shownSamples_ = -1;
  bool shownOnce_ = false;
  int writeBack_ = 0;
};

}  // namespace game
