#pragma once
// The daily reward: one weapon a day from a list, handed to the soldier as a fresh copy of its
// template. The day of the last claim is stored as the local date "YYYY-MM-DD" and compared as a
// date, so setting the clock back does not open a new day. A date answered by a server this run
// is trusted over the device clock, so a clock set forward locks nothing past the first day online.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Dollars_Handler;

class DailyReward_Handler : public eng::Component {
 public:
  // Template names of the reward weapons; one is drawn and removed per claim.
  std::vector<std::string> weapons;
  eng::Ref<Dollars_Handler> DH;

  // The wall clock (seconds since the epoch); tests set it. Empty: the device's clock.
  static inline std::function<std::time_t()> Clock;
  // A trusted instant (a server's Date header) received now: today is then that instant plus the
  // monotonic time since, in the device's zone. Forget drops it (a new run, a test).
  static void TrustDate(std::time_t serverNow);
  static void ForgetTrustedDate();
  static bool HasTrustedDate();

  // Today's local date as "YYYY-MM-DD".
  static std::string Today();
  // Days since 1970-01-01 for a "YYYY-MM-DD" text; nothing for any other text.
  static std::optional<long> ParseDay(const std::string& text);

  DailyReward_Handler();
  void Reward();
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;
};

}  // namespace game
