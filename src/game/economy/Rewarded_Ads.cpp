/*
 * Carries a reward from tap to grant: ShowAd switches the buttons off and probes the connection,
 * play asks the service for the advert, and a completed show hands Option to Apply_Cooldown. An
 * advert that ends or fails schedules LoadAd, whose success binds the buttons and switches them on
 * again. The grant reads Option only when the advert completes, so the value held at that moment
 * decides the reward.
 */
#include "game/economy/Rewarded_Ads.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/AdAnswers.h"
#include "game/economy/InternetCheck.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/ui/Pop_UP.h"
#include "game/weapons/Magazine_Holder.h"

namespace game {

namespace {
constexpr float kReloadDelay = 1.0f;
constexpr float kRefillDelay = 1.0f;
// The key of this behaviour's own click handler on each button.
constexpr const char* kShowKey = "Rewarded_Ads.ShowAd";
}  // namespace

Rewarded_Ads::Rewarded_Ads() {
  exposeArg("SetOption", [this](const eng::MethodArg& a) {
    // An argument that is not an int is ignored and Option keeps its value.
    if (const int* i = std::get_if<int>(&a)) SetOption(*i);
  });
  expose("ShowAd", [this] { ShowAd(); });
  expose("LoadAd", [this] { LoadAd(); });
}

void Rewarded_Ads::onCreate() {
  _adUnitId = _androidAdUnitId;
  setButtons(false);
}

void Rewarded_Ads::onStart() { LoadAd(); }

void Rewarded_Ads::onDestroy() {
  // The buttons can outlive this component, so its click handler is taken off those still there.
  for (auto& b : _showAdButton)
    if (eng::Button* button = b.get()) button->onClick.removeKeyed(kShowKey);
}

void Rewarded_Ads::setButtons(bool interactive) {
  // Buttons of a scene that has gone leave the list here.
  std::erase_if(_showAdButton, [](const eng::Ref<eng::Button>& b) { return !b; });
  // The erase above has left only live references, which is why this loop needs no null check.
  for (auto& b : _showAdButton) b->setInteractable(interactive);
}

void Rewarded_Ads::bind(eng::Button& button) {
  // This runs again after every load; the fixed key marks this handler as the one removeKeyed
  // takes off, apart from the button's option handler.
  button.onClick.setKeyed(kShowKey, whileAlive(this, [](Rewarded_Ads& r) { r.ShowAd(); }));
}

void Rewarded_Ads::addButton(eng::Button* button) {
  if (!button) return;
  // A button already listed returns here, so adding it twice leaves one entry.
  for (auto& b : _showAdButton)
    if (b.get() == button) return;
  _showAdButton.emplace_back(button);
  // With no advert ready the button is only listed and switched off; the next loaded answer binds
  // it.
  if (adReady) bind(*button);
  button->setInteractable(adReady);
}

void Rewarded_Ads::removeButton(eng::Button* button) {
  if (!button) return;
  button->onClick.removeKeyed(kShowKey);
  std::erase_if(_showAdButton, [button](const eng::Ref<eng::Button>& b) { return !b || b.get() == button; });
}

void Rewarded_Ads::loadAgain() { invoke("LoadAd", kReloadDelay, [this] { LoadAd(); }); }

void Rewarded_Ads::LoadAd() {
  eng::log::info("Loading Ad: " + _adUnitId);
  eng::ads::Listener l;
  l.loaded = whileAlive(this, [](Rewarded_Ads& s, const std::string& unit) {
    eng::log::info("Ad Loaded: " + unit);
    // An answer for another unit is logged but must not light the buttons.
    if (unit != s._adUnitId) return;
    s.adReady = true;
    // The list may still hold buttons of a scene that has gone, since setButtons prunes it only
    // afterwards; hence the null check.
    for (auto& b : s._showAdButton)
      if (eng::Button* button = b.get()) s.bind(*button);
    s.setButtons(true);
  });
  l.failedToLoad = whileAlive(this, [](Rewarded_Ads& s, const std::string& unit, const std::string& error,
                                       const std::string& message) {
    eng::log::info("Error loading Ad Unit " + unit + ": " + error + " - " + message);
    s.loadAgain();
  });
  AdService().load(_adUnitId, std::move(l));
}

void Rewarded_Ads::ShowAd() {
  // Kept because adReady is cleared before the probe answers. A ShowAd called by name with no
  // advert loaded has false here, so a failed test then leaves the buttons off.
  const bool wasReady = adReady;
  adReady = false;
  setButtons(false);
  // A rewarded advert plays only online: a test first, and offline the player is told so and
  // gets the buttons back with the advert still loaded.
  InternetCheck::Probe(InternetCheck::ProbeUrl, whileAlive(this, [wasReady](Rewarded_Ads& s, bool connected) {
    eng::log::info(std::string("Internet connection status: ") + (connected ? "True" : "False"));
    if (connected) {
      s.play();
      return;
    }
    Pop_UP::Show("Apologies for the Inconvenience", InternetCheck::kUnavailable);
    s.adReady = wasReady;
    s.setButtons(wasReady);
  }));
}

void Rewarded_Ads::play() {
  eng::ads::Listener l;
  l.showComplete = whileAlive(this, [](Rewarded_Ads& s, const std::string& unit, eng::ads::CompletionState state) {
    // Only an advert watched to the end grants the option; a skipped one goes straight to the
    // reload.
    if (unit == s._adUnitId && state == eng::ads::CompletionState::Completed) {
      eng::log::info("Rewarded Ad Completed");
      s.Apply_Cooldown(s.Option);
    }
    s.loadAgain();
  });
  l.showFailure = whileAlive(this, [](Rewarded_Ads& s, const std::string& unit, const std::string& error,
                                      const std::string& message) {
    eng::log::info("Error showing Ad Unit " + unit + ": " + error + " - " + message);
    s.loadAgain();
  });
  AdService().show(_adUnitId, std::move(l));
}

// The two halves are independent: without a magazine holder the player still gets the rounds back,
// and without an inventory the magazines are still refilled.
void Rewarded_Ads::RefillMagazinesAndAmmo() {
  if (Magazine_Holder* holder = Magazine_Holder::SharedInstance.get()) {
    holder->Refill_MagHolder();
    holder->Reset_Mag_Capacity();
    holder->Check_PrimaryWeapon_Mag_Capacity();
    holder->Check_SecondaryWeapon_Mag_Capacity();
  }
  if (PlayerInventory* inv = FindWithTag<PlayerInventory>(Tags::Player)) inv->Reset_AmmO();
}

// A boost is set to its full time, not extended: option 1 taken with 120 seconds left gives 300,
// not 420. Without a boost handler the choice is logged and nothing starts.
void Rewarded_Ads::Apply_Cooldown(int i) {
  Player_Buffs_Rewards_Handler* boosts = Player_Buffs_Rewards_Handler::SharedInstance.get();
  switch (i) {
    case 1:
      eng::log::info("Option 1 selected");
      if (boosts) boosts->XPOp(kBoostSeconds);
      break;
    case 2:
      eng::log::info("Option 2 selected");
      if (boosts) boosts->XPweap(kBoostSeconds);
      break;
    case 3:
      eng::log::info("Option 3 selected");
      if (boosts) boosts->CashMult(kBoostSeconds);
      break;
    case 4:
      eng::log::info("Option 4 selected");
      if (boosts) boosts->DamageMult(kBoostSeconds);
      break;
    case 5:
      eng::log::info("Option 5 selected");
      // The holder and the inventory are looked up when the refill runs, a second from now, so no
      // pointer is held across the delay.
      invoke("ResetMags", kRefillDelay, [] { RefillMagazinesAndAmmo(); });
      break;
    case 6:
      eng::log::info("Option 6 selected");
      if (PlayerInventory* inv = FindWithTag<PlayerInventory>(Tags::Player)) inv->Reset_Health();
      break;
    default:
      eng::log::info("Invalid option selected");
      if (boosts) boosts->XPOp(kBoostSeconds);
      break;
  }
}

void Rewarded_Ads::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("_adUnitId", _adUnitId);
  out.emplace_back("Option", std::to_string(Option));
  out.emplace_back("adReady", adReady ? "true" : "false");
}

}  // namespace game
