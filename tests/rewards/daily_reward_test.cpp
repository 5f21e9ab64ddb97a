// The daily reward on the base's own panel: a table of stored days against today (the clock is
// injected, a server's date trusted or not), the empty list, and a quit right after a claim.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "../flow/flow_fixture.h"
#include "engine/prefs/pref_store.h"
#include "game/arsenal/PickupManager.h"
#include "game/economy/DailyReward_Handler.h"

namespace {

using game::DailyReward_Handler;

// Local noon of a day, so the zone cannot move it across midnight.
std::time_t noon(int y, int m, int d) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class DailyReward : public flowtest::Game {
 protected:
  DailyReward_Handler* handler = nullptr;

  void SetUp() override {
    Game::SetUp();
    DailyReward_Handler::ForgetTrustedDate();
    DailyReward_Handler::Clock = [] { return noon(2026, 6, 15); };
  }
  void TearDown() override {
    DailyReward_Handler::Clock = nullptr;
    DailyReward_Handler::ForgetTrustedDate();
  }
  // A fresh start each time: nothing kept from an earlier run of the base.
  void startBase() {
    for (auto& o : engine.objects()) eng::destroy(o.get());
    frames(1);
    chooseSticks();
    start("Base_v1");
    run(2);
    for (auto& o : engine.objects())
      if (auto* h = o->getComponent<DailyReward_Handler>()) handler = h;
    ASSERT_NE(handler, nullptr) << "the base's rewards panel holds the handler";
  }
  game::PickupManager* slots() const { return game::FindWithTag<game::PickupManager>(game::Tags::Player); }
  std::string stored() const { return eng::Prefs::GetString(game::PrefKeys::Daily_Reward_DateTime, "<none>"); }
};

TEST_F(DailyReward, TheStoredDayAgainstToday) {
  struct Case {
    const char* what;
    const char* stored;  // null: nothing stored
    bool trusted;        // a server's date (the same day as the clock) arrived this run
    bool claims;
    const char* after;   // the stored day afterwards
  } cases[] = {
      {"fresh store", nullptr, false, true, "2026-06-15"},
      {"same day", "2026-06-15", false, false, "2026-06-15"},
      {"next day", "2026-06-14", false, true, "2026-06-15"},
      {"clock set a day back", "2026-06-16", false, false, "2026-06-16"},
      {"a year ahead, offline", "2027-06-15", false, false, "2027-06-15"},
      {"a year ahead, server date", "2027-06-15", true, false, "2026-06-15"},
      {"tomorrow, server date", "2026-06-16", true, false, "2026-06-16"},
      {"unparsable", "6/14/2026 12:00:00 AM", false, true, "2026-06-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Prefs::reset();
    if (c.stored) eng::Prefs::SetString(game::PrefKeys::Daily_Reward_DateTime, c.stored);
    if (c.trusted) DailyReward_Handler::TrustDate(noon(2026, 6, 15));
    else DailyReward_Handler::ForgetTrustedDate();
    startBase();
    const size_t before = slots()->weapons.size();
    const size_t listed = handler->weapons.size();
    log.clear();
    handler->Reward();
    run(1);
    EXPECT_EQ(slots()->weapons.size(), before + (c.claims ? 1 : 0));
    EXPECT_EQ(handler->weapons.size(), listed - (c.claims ? 1 : 0));
    EXPECT_EQ(log.contains("Reward_Claimed!"), c.claims);
    EXPECT_EQ(log.contains("Reward has already been Claimed for the day"), !c.claims);
    EXPECT_EQ(stored(), c.after);
  }
}

TEST_F(DailyReward, ASetBackDayOpensTheNextDayAndTheWeaponIsAFreshCopy) {
  eng::Prefs::SetString(game::PrefKeys::Daily_Reward_DateTime, "2027-06-15");
  DailyReward_Handler::TrustDate(noon(2026, 6, 15));
  startBase();
  handler->Reward();
  EXPECT_EQ(stored(), "2026-06-15");
  // Tomorrow, offline: the day set back by the server's date is open.
  DailyReward_Handler::ForgetTrustedDate();
  DailyReward_Handler::Clock = [] { return noon(2026, 6, 16); };
  const size_t before = slots()->weapons.size();
  handler->Reward();
  run(1);
  ASSERT_EQ(slots()->weapons.size(), before + 1);
  eng::Object* given = slots()->weapons.back().get();
  ASSERT_NE(given, nullptr);
  EXPECT_TRUE(given->isAlive());
  EXPECT_EQ(stored(), "2026-06-16");
}

TEST_F(DailyReward, AnEmptyListGivesNothingAndKeepsTheDayOpen) {
  startBase();
  handler->weapons.clear();
  const size_t before = slots()->weapons.size();
  handler->Reward();
  run(1);
  EXPECT_TRUE(log.contains("No daily reward left"));
  EXPECT_EQ(slots()->weapons.size(), before);
  EXPECT_EQ(stored(), "<none>");
}

TEST_F(DailyReward, AQuitRightAfterAClaimKeepsTheWeaponAndTheUsedDayTogether) {
  const std::string path = "/tmp/nf_daily_" + std::to_string(getpid()) + ".db";
  std::remove(path.c_str());
  {
    auto store = eng::PrefStore::open(path);
    ASSERT_NE(store, nullptr);
    eng::Prefs::install(std::move(store));
  }
  startBase();
  handler->Reward();
  frames(1);  // well within the 0.1 s before the claim's own flush
  ASSERT_TRUE(eng::Prefs::SaveForShutdown(0));
  eng::Prefs::install(nullptr);  // closes the file
  auto reopened = eng::PrefStore::open(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->getString(game::PrefKeys::Daily_Reward_DateTime, ""), "2026-06-15");
  EXPECT_FALSE(reopened->getString(game::PrefKeys::Player_Equipped_Weapons, "").empty())
      << "the claimed weapon's slot was stored with the day";
  reopened.reset();
  std::remove(path.c_str());
  std::remove((path + ".lock").c_str());
}

}  // namespace
