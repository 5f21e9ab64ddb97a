/*
 * Finds out whether the device is online by requesting a web address, both in a standing loop and
 * on demand. PingProbe is the loop: each answer shows or hides the service notice and schedules
 * the next request. Check_Internet and public_CheckInternet go through CheckInternetConnection and
 * Probe for a single answer; the first then refills ammunition or shows a pop-up. Answers arrive
 * later through callbacks, and any date they carry is passed to the daily reward.
 */
#include "game/economy/InternetCheck.h"

#include "engine/core/core.h"
#include "engine/net/web_request.h"
#include "engine/ui/text.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/DailyReward_Handler.h"
#include "game/economy/Rewarded_Ads.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/Service_Unavailable.h"

namespace game {

namespace {
constexpr float kRefillDelay = 1.0f;

void logStatus(bool connected) {
  eng::log::info(std::string("Internet connection status: ") + (connected ? "True" : "False"));
}
}  // namespace

InternetCheck::InternetCheck() {
  expose("PingProbe", [this] { PingProbe(); });
  expose("Check_Internet", [this] { Check_Internet(); });
  exposeArg("public_CheckInternet", [this](const eng::MethodArg& a) {
    if (const int* i = std::get_if<int>(&a)) public_CheckInternet(*i);
  });
  expose("ResetMags", [this] { ResetMags(); });
}

void InternetCheck::onStart() {
  PI = FindWithTag<PlayerInventory>(Tags::Player);
  Placeholder_text = FindWithTag<eng::Text>(Tags::InsufficientFunds_Text);
  // An address set beforehand wins; ProbeUrl is only the fallback.
  if (url.empty()) url = ProbeUrl;
  // The loop lives as long as this object (it rides on the kept HUD: one loop a run).
  PingProbe();
}

// The date is taken even when done is empty. Nothing here watches the caller's lifetime, so a
// callback that uses an object needs its own guard, as CheckInternetConnection adds.
void InternetCheck::Probe(const std::string& address, std::function<void(bool)> done) {
  eng::Engine::current().subsystem<eng::net::Web>().get(address, [done = std::move(done)](const eng::net::WebResult& r) {
    // The site's clock is the one the daily reward believes over the device's.
    if (r.date) DailyReward_Handler::TrustDate(r.date);
    if (done) done(r.connected());
  });
}

void InternetCheck::PingProbe() {
  eng::Ref<InternetCheck> self = this;
  eng::Engine::current().subsystem<eng::net::Web>().get(url, [self](const eng::net::WebResult& r) {
    InternetCheck* c = self.get();
    if (!c) return;  // the probe's owner is gone, and its loop with it
    if (r.date) DailyReward_Handler::TrustDate(r.date);
    ++c->probes_;
    c->lastAnswer_ = r.connected() ? 1 : 0;
    // Any answer means the device is online, an error status too: only no answer is offline.
    if (r.connected()) {
      eng::log::info("Ping successful");
      if (Service_Unavailable* s = Service_Unavailable::SharedInstance.get()) s->Disable();
    } else {
      eng::log::info("Ping failed: " + r.error);
      if (Service_Unavailable* s = Service_Unavailable::SharedInstance.get()) s->Enable();
    }
    // Scheduled from the answer, not the request, so pingInterval is the pause after a reply and a
    // slow reply delays the next probe. Without this call the loop would end.
    c->invoke("PingProbe", c->pingInterval, [c] { c->PingProbe(); });
  });
}

// The callback is dropped if this component is gone when the answer comes, which is what lets
// Check_Internet capture a plain this. The fallback address covers a call made before onStart has
// filled in url.
void InternetCheck::CheckInternetConnection(std::function<void(bool)> done) {
  eng::Ref<InternetCheck> self = this;
  Probe(url.empty() ? ProbeUrl : url, [self, done = std::move(done)](bool connected) {
    if (self && done) done(connected);
  });
}

void InternetCheck::Check_Internet() {
  CheckInternetConnection([this](bool connected) {
    if (connected) {
      eng::log::info("Internet connection available");
      ResetMags();
    } else {
      eng::log::info("Internet connection is NOT available");
      eng::log::info("Device is not connected to the internet.");
      Pop_UP::Show("AMMO RESUPPLY REQUEST", kUnavailable);
    }
    logStatus(connected);
  });
}

// Online, the choice is only logged: 1 to 4 name a boost and other numbers count as invalid. No
// boost is started here.
void InternetCheck::public_CheckInternet(int i) {
  CheckInternetConnection([i](bool connected) {
    if (connected) {
      eng::log::info("Internet connection available");
      switch (i) {
        case 1: eng::log::info("XP Operator Selected"); break;
        case 2: eng::log::info("XP Weapon Selected"); break;
        case 3: eng::log::info("Cash Selected"); break;
        case 4: eng::log::info("Damage Selected"); break;
        default: eng::log::info("Invalid option selected"); break;
      }
    } else {
      Pop_UP::Show("Apologies for the Inconvenience", kUnavailable);
    }
    logStatus(connected);
  });
}

// The refill comes kRefillDelay after the call, and the callback captures nothing from this
// component.
void InternetCheck::ResetMags() {
  invoke("ResetMags", kRefillDelay, [] { Rewarded_Ads::RefillMagazinesAndAmmo(); });
}

void InternetCheck::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("url", url);
  out.emplace_back("probes", std::to_string(probes_));
  // A negative value means the loop has no answer yet. PingProbe alone sets it to 0 or 1 here;
  // single checks do not change it or the probe count.
  out.emplace_back("connected", lastAnswer_ < 0 ? "unknown" : lastAnswer_ ? "true" : "false");
}

}  // namespace game
