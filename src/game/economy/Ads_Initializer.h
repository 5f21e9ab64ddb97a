#pragma once
// Starts the advertising service once per run (a later scene finds it started).
#include <string>

#include "engine/core/component.h"

namespace game {

class Ads_Initializer : public eng::Component {
 public:
  std::string _androidGameId = "nightfall-android";
  std::string _iOSGameId = "nightfall-ios";
  bool _testMode = true;
  std::string _gameId;

  void onCreate() override { InitializeAds(); }
  void InitializeAds();
};

}  // namespace game
