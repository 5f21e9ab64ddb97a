#pragma once
// The reward buttons' advert: a button sets its option and shows the advert; watched to the end,
// the advert grants the option (a boost, a magazine and ammunition refill, or a health refill).
// The buttons stay off from a show until the next advert has loaded.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
}

namespace game {

class Rewarded_Ads : public eng::Component {
 public:
  static constexpr float kBoostSeconds = 300;

  std::vector<eng::Ref<eng::Button>> _showAdButton;
  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOSAdUnitId = "Rewarded_iOS";
  std::string _adUnitId;
  int Option = 0;

  Rewarded_Ads();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void LoadAd();
  void SetOption(int option) { Option = option; }
  void ShowAd();
  void Apply_Cooldown(int i);
  // The refill of option 5: spare magazines full, capacities reset and re-checked, rounds back.
  static void RefillMagazinesAndAmmo();

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  void loadAgain();
  void setButtons(bool interactive);
};

}  // namespace game
