/*
 * Starts the advertising service where it is supported and not yet initialized, and logs how the
 * start ended through the listener's callbacks.
 */
#include "game/economy/Ads_Initializer.h"

#include "engine/core/log.h"
#include "game/economy/AdAnswers.h"

namespace game {

void Ads_Initializer::InitializeAds() {
  // Set before the early return, so the field is filled even when nothing is started.
  _gameId = _androidGameId;
  eng::ads::Ads& ads = AdService();
  if (ads.isInitialized() || !ads.isSupported()) return;
  eng::ads::Listener l;
  l.initializationComplete = [] { eng::log::info("Ads initialization complete."); };
  l.initializationFailed = [](const std::string& error, const std::string& message) {
    eng::log::info("Ads initialization failed: " + error + " - " + message);
  };
  ads.initialize(_gameId, _testMode, std::move(l));
}

}  // namespace game
