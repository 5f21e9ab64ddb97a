#pragma once
// The full-screen advert the base puts up every 50 s once one has loaded; each end of an advert,
// shown or failed, loads the next one a second later.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace game {

class Interstitial_Ads : public eng::Component {
 public:
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;
  // An advert is ready to show. Cleared by a show, so the timer shows only loaded adverts.
  bool adLoaded = false;

  Interstitial_Ads();
  void onCreate() override;
  void LoadAd();
  void ShowAd();
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  void loadAgain();
};

}  // namespace game
