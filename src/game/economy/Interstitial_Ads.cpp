/*
 * Runs a cycle of load, show and reload against the advert service, each step set off by the
 * service's answer to the one before. A loaded advert only sets adLoaded; a failed load, a failed
 * show and a completed show all go through loadAgain. The first LoadAd and each ShowAd come from
 * outside the class, by direct call or by exposed name.
 */
#include "game/economy/Interstitial_Ads.h"

#include "engine/core/log.h"
#include "game/economy/AdAnswers.h"

namespace game {

namespace {
constexpr float kReloadDelay = 1.0f;
}

Interstitial_Ads::Interstitial_Ads() {
  expose("LoadAd", [this] { LoadAd(); });
  expose("ShowAd", [this] { ShowAd(); });
}

// Both LoadAd and ShowAd pass _adUnitId to the service, and it is empty until this runs.
void Interstitial_Ads::onCreate() { _adUnitId = _androidAdUnitId; }

void Interstitial_Ads::loadAgain() { invoke("LoadAd", kReloadDelay, [this] { LoadAd(); }); }

void Interstitial_Ads::LoadAd() {
  eng::log::info("Loading Ad: " + _adUnitId);
  eng::ads::Listener l;
  l.loaded = whileAlive(this, [](Interstitial_Ads& s, const std::string&) { s.adLoaded = true; });
  l.failedToLoad = whileAlive(this, [](Interstitial_Ads& s, const std::string& unit, const std::string& error,
                                       const std::string& message) {
    eng::log::info("Error loading Ad Unit: " + unit + " - " + error + " - " + message);
    s.loadAgain();
  });
  AdService().load(_adUnitId, std::move(l));
}

void Interstitial_Ads::ShowAd() {
  eng::log::info("Showing Ad: " + _adUnitId);
  // Cleared before the service is asked, so the flag is already false while the advert plays.
  adLoaded = false;
  eng::ads::Listener l;
  l.showFailure = whileAlive(this, [](Interstitial_Ads& s, const std::string& unit, const std::string& error,
                                      const std::string& message) {
    eng::log::info("Error showing Ad Unit " + unit + ": " + error + " - " + message);
    s.loadAgain();
  });
  // The completion state is ignored: nothing is granted here, so a skipped advert reloads just
  // like a finished one.
  l.showComplete = whileAlive(this, [](Interstitial_Ads& s, const std::string&, eng::ads::CompletionState) {
    s.loadAgain();
  });
  AdService().show(_adUnitId, std::move(l));
}

void Interstitial_Ads::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("_adUnitId", _adUnitId);
  out.emplace_back("adLoaded", adLoaded ? "true" : "false");
}

}  // namespace game
