// The rewards played from the command line with adverts on, as a player meets them: the base's
// interstitial skipped, the REWARDS panel opened, an advert watched for the cash boost, the daily
// weapon claimed and, on a second run of the same save, refused. Each test has its own save folder.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/game_process.h"
#include "engine/prefs/pref_store.h"
#include "net/local_server.h"

namespace {

class RewardsCommandLine : public ::testing::Test {
 protected:
  std::string dir, store, log;
  // A rewarded advert plays only after a connection test: the probe asks this server.
  nettest::LocalServer online{"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"};

  void SetUp() override {
    dir = apptest::freshTestDir("rewards");
    store = dir + "/prefs.db";
    log = dir + "/game.log";
    auto s = eng::PrefStore::open(store);
    ASSERT_TRUE(s);
    s->setInt("Control_Scheme", 0);  // no chooser over the base
    ASSERT_TRUE(s->flush());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The base with adverts on: the interstitial that comes up a second in is skipped as a player
  // skips it, then `script` runs; `dumps` are "T:NAME" pairs written into the folder.
  void play(const std::string& script, const std::string& dumps, double quitAt) {
    const std::string path = dir + "/script.txt";
    std::ofstream(path) << "1.3 click Advert_Close\n" << script << quitAt << " quit\n";
    ASSERT_EQ(apptest::runGame("--headless --scene Base_v1 --seed 3 --probe-url " + online.url() + " --store " + store +
                               " --script " + path +
                               " --log " + log + dumps),
              0);
  }
  std::string dumpArg(double t, const std::string& name) const {
    return " --dump " + std::to_string(t) + ":" + dir + "/" + name;
  }
  int logged(const std::string& line) const {
    std::istringstream in(apptest::slurp(log));
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
  }
  // The dumped state of the active object whose path ends with `tail`.
  nlohmann::json state(const std::string& dump, const std::string& tail) const {
    return apptest::dumpedState(apptest::slurp(dir + "/" + dump), tail);
  }
  std::string stored(const std::string& key) const {
    auto s = eng::PrefStore::open(store);
    if (!s || !s->hasKey(key)) return "<none>";
    if (s->typeOf(key) == eng::PrefStore::Type::Int) return std::to_string(s->getInt(key));
    return s->getString(key);
  }
  static std::string localDate(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
    return b;
  }
};

TEST_F(RewardsCommandLine, AWatchedCashAdvertStartsTheCashBoost) {
  play("1.6 click Rewards_Button\n"
       "2.2 click Reward_Cash_Button\n",
       dumpArg(4, "card.json") + dumpArg(8.5, "after.json"), 9);
  EXPECT_FALSE(state("card.json", "Advert_Card").is_null()) << "the advert's card is up";
  EXPECT_EQ(state("card.json", "Boost_Row_3/Boost_Time").value("text", ""), "Inactive") << "nothing before the end";
  EXPECT_TRUE(state("after.json", "Advert_Card").is_null()) << "the card has gone";
  EXPECT_EQ(logged("Rewarded Ad Completed"), 1);
  EXPECT_EQ(logged("Option 3 selected"), 1);
  const std::string left = state("after.json", "Boost_Row_3/Boost_Time").value("text", "");
  ASSERT_EQ(left.size(), 5u) << left;
  EXPECT_EQ(left[2], ':');
  EXPECT_LT(left, "05:00");
  EXPECT_GE(left, "04:50");
}

TEST_F(RewardsCommandLine, TheDailyWeaponIsStoredWithTodayAndASecondRunIsRefused) {
  const std::string before = localDate(std::time(nullptr));
  play("1.6 click Rewards_Button\n"
       "2.2 click Daily_Reward_Button\n",
       "", 3);
  const std::string after = localDate(std::time(nullptr));
  EXPECT_EQ(logged("Reward_Claimed!"), 1);
  const std::string day = stored("Daily_Reward_DateTime");
  EXPECT_TRUE(day == before || day == after) << day;
  const std::string weapons = stored("Player_Equipped_Weapons");
  ASSERT_NE(weapons, "<none>") << "the weapon went into a slot";
  ASSERT_FALSE(weapons.empty());
  EXPECT_EQ(weapons.back(), ',');
  EXPECT_EQ(weapons.find(','), weapons.size() - 1) << "one weapon: " << weapons;

  // The same day again, on the same save.
  play("1.6 click Rewards_Button\n"
       "2.2 click Daily_Reward_Button\n",
       dumpArg(2.5, "again.json"), 3);
  EXPECT_EQ(logged("Reward has already been Claimed for the day"), 1);
  EXPECT_EQ(logged("Reward_Claimed!"), 0);
  EXPECT_EQ(state("again.json", "InsufficientFunds_Text").value("text", ""), "Already Claimed for the Day!");
  EXPECT_EQ(stored("Player_Equipped_Weapons"), weapons) << "nothing more given";
  EXPECT_EQ(stored("Daily_Reward_DateTime"), day);
}

}  // namespace
