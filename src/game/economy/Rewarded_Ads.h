#pragma once
// The reward buttons' advert: a button sets its option and shows the advert; watched to the end,
// the advert grants the option (a boost, a magazine and ammunition refill, or a health refill).
// The buttons stay off from a show until the next advert has loaded. One rides on the kept soldier
// for the whole run, so the base's buttons and the wave level's share one advert and one option;
// a scene's buttons join it through `Reward_Advert_Button` and leave it when they go. An advert
// plays only after a connection test passes; offline the player is told so and the buttons come back.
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
  // An advert has loaded and not yet been shown: the buttons are live.
  bool adReady = false;

  Rewarded_Ads();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void LoadAd();
  void SetOption(int option) { Option = option; }
  // Tests the connection, then shows the advert; offline, the pop-up and the buttons come back.
  void ShowAd();
  void Apply_Cooldown(int i);
  // A scene's reward button joins the list (live at once while an advert is ready) or leaves it.
  void addButton(eng::Button* button);
  void removeButton(eng::Button* button);
  // The refill of option 5: spare magazines full, capacities reset and re-checked, rounds back.
  static void RefillMagazinesAndAmmo();

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  void loadAgain();
  // The show itself, once the connection test has passed.
  void play();
  void setButtons(bool interactive);
  void bind(eng::Button& button);
};

}  // namespace game
