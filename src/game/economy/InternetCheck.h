#pragma once
// The connectivity probe: a GET of `url` every `pingInterval` seconds; the offline banner follows the
// last answer. Any HTTP answer counts as a connection (an error status included): only no answer at
// all is offline. A Date header in any answer is trusted by the daily reward as today's date.
// Two connection-tested actions for buttons: the ammunition resupply request and the check before a
// boost. Each test sends its own probe; no frame waits for one.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace game {

class PlayerInventory;

class InternetCheck : public eng::Component {
 public:
  // The address every probe of this run asks (--probe-url; "none": each probe fails at once).
  static inline std::string ProbeUrl = "none";

  eng::Ref<PlayerInventory> PI;
  eng::Ref<eng::Text> Placeholder_text;
  float pingInterval = 5;
  std::string url;  // empty until the first frame: ProbeUrl then

  InternetCheck();
  void onStart() override;

  void PingProbe();
  // One probe of `url`; `done` gets true for any answer, false when none came.
  void CheckInternetConnection(std::function<void(bool)> done);
  // The ammunition resupply request: a refill a second after a passed test, else the pop-up.
  void Check_Internet();
  // The check before a boost: the option's name in the log when connected, else the pop-up.
  void public_CheckInternet(int i);
  // The refill of reward option 5, a second from now.
  void ResetMags();

  // One probe of `address` from anywhere (the rewarded advert tests before it plays); the answer
  // reaches `done` at a frame boundary, and a Date header in it is trusted.
  static void Probe(const std::string& address, std::function<void(bool)> done);
  // The pop-ups' message when a test fails.
  static constexpr const char* kUnavailable = "Service Unavailable Please try Again Later";

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  // The last loop probe: -1 none yet, 0 no answer, 1 answered.
  int lastAnswer_ = -1;
  int probes_ = 0;
};

}  // namespace game
