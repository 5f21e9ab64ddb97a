/*
 * Hands out one weapon per local day and remembers the day in the prefs. Reward turns today and
 * the stored day into day numbers, refuses when the stored one is not earlier, and otherwise draws
 * a weapon, gives it to the soldier and stores the date. Today comes from now, which prefers a
 * date passed to TrustDate over the other clocks. The trusted date is shared by the whole process,
 * not held per component.
 */
#include "game/economy/DailyReward_Handler.h"

#include <chrono>
#include <cstdio>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/arsenal/CounterStock.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"

namespace game {

namespace {

// Flushed a moment after the claim, as the claim's own save; a quit sooner flushes it anyway.
constexpr float kSaveDelay = 0.1f;
constexpr long kSecondsPerDay = 86400;

// The server's instant paired with the steady clock reading taken when it arrived. The steady
// clock does not follow changes to the device's time, so moving that clock during the run leaves
// the trusted day alone.
struct Trusted {
  bool set = false;
  std::time_t at = 0;
  std::chrono::steady_clock::time_point received;
};
Trusted& trusted() {
  static Trusted t;
  return t;
}

// The order matters: a trusted date wins even over a Clock that has been set, so ForgetTrustedDate
// must run before Clock takes effect again.
std::time_t now() {
  const Trusted& t = trusted();
  if (t.set) {
    auto since = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - t.received);
    return t.at + std::time_t(since.count());
  }
  if (DailyReward_Handler::Clock) return DailyReward_Handler::Clock();
  return std::time(nullptr);
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long daysFromCivil(int y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Integer division truncates towards zero, so negative years are shifted by 399 to round down to
  // their 400-year era.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year, from 0. For 1970-01-01 the year is 1969, era 4 and yoe 369; doy
  // is 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + long(doe) - 719468;
}

std::string dayText(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return buf;
}

}  // namespace

void DailyReward_Handler::TrustDate(std::time_t serverNow) {
  trusted() = {true, serverNow, std::chrono::steady_clock::now()};
}
void DailyReward_Handler::ForgetTrustedDate() { trusted() = {}; }
bool DailyReward_Handler::HasTrustedDate() { return trusted().set; }

std::string DailyReward_Handler::Today() { return dayText(now()); }

std::optional<long> DailyReward_Handler::ParseDay(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The extra %c catches leftover text: a fourth conversion makes the count 4, and the text is
  // refused.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  return daysFromCivil(y, unsigned(m), unsigned(d));
}

DailyReward_Handler::DailyReward_Handler() { expose("Reward", [this] { Reward(); }); }

void DailyReward_Handler::Reward() {
  DH = FindWithTag<Dollars_Handler>(Tags::Enemy_Manager);
  Dollars_Handler* dh = DH.get();
  eng::Text* readout = dh ? dh->Dollars_Text_UI.get() : nullptr;
  const std::string Date_Time = Today();
  const long today = *ParseDay(Date_Time);

  if (eng::Prefs::HasKey(PrefKeys::Daily_Reward_DateTime)) {
    const std::string Saved_DateTime = eng::Prefs::GetString(PrefKeys::Daily_Reward_DateTime);
    // Unreadable text (an older save, a damaged one) leaves the day open.
    if (std::optional<long> saved = ParseDay(Saved_DateTime)) {
      // A clock once set forward stored a day ahead; a date we trust brings it back to today.
      if (HasTrustedDate() && *saved > today + 1) {
        // With today the 10th, a stored 12th is set back to the 10th; this claim is still refused
        // below, but the 11th is open. A stored 11th is left as it is and opens on the 12th.
        eng::log::info("Daily reward date " + Saved_DateTime + " is ahead of today; set to " + Date_Time);
        eng::Prefs::SetString(PrefKeys::Daily_Reward_DateTime, Date_Time);
        eng::Prefs::Save();
        saved = today;
      }
      if (*saved >= today) {
        eng::log::info("Reward has already been Claimed for the day");
        if (dh) dh->Reward_Error(readout);
        return;
      }
    }
  }
  if (weapons.empty()) {
    eng::log::info("No daily reward left");
    return;
  }

  const int index = eng::randomRange(0, int(weapons.size()));
  eng::Object* copy = eng::Templates::instantiate(weapons[size_t(index)]);
  if (!copy) {
    eng::log::warn("Daily reward weapon '" + weapons[size_t(index)] + "' has no template");
    // The name is dropped so it cannot be drawn again. No date has been stored yet, so another
    // claim on the same day can still succeed.
    weapons.erase(weapons.begin() + index);
    return;
  }
  ReleaseAt(copy, nullptr);
  if (eng::Object* player = FindWithTag(Tags::Player))
    if (auto* pm = player->getComponent<PickupManager>()) pm->ChooseWeapon(copy);
  weapons.erase(weapons.begin() + index);
  eng::log::info("Reward_Claimed!");
  if (dh) dh->Reward(readout);
  // The day is used with the claim; the flush follows, and a quit before it flushes both the day
  // and the slots that hold the weapon.
  eng::Prefs::SetString(PrefKeys::Daily_Reward_DateTime, Date_Time);
  invoke("SaveDailyReward", kSaveDelay, [] { eng::Prefs::Save(); });
}

void DailyReward_Handler::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  std::string list;
  for (const std::string& w : weapons) list += w + ",";
  out.emplace_back("weapons", list);
  out.emplace_back("today", Today());
}

}  // namespace game
