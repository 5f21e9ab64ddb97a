// The arsenal played from the command line, as a player scripts it: Base_v1 (or the wave level and
// back) on a seeded store, with --script, --store, --log and --dump, then the store read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/prefs/pref_store.h"
#include "app/game_process.h"

namespace {

// The type says which of the two fields counts; seed() uses it to pick the store's int or string
// setter.
struct Value {
  enum { Int, String } type;
  int i = 0;
  std::string s;
};
Value I(int v) { return {Value::Int, v, {}}; }
Value S(std::string v) { return {Value::String, 0, std::move(v)}; }

// Each test calls seed(), then play(), then reads the results back through the store, the log and
// the dump. The game runs as its own process, so these files are all that passes between it and
// the test.
class CommandLine : public ::testing::Test {
 protected:
  std::string dir;
  std::string store, log, dump;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the test, and wiped first so that no store, log or dump of an
    // earlier run can be mistaken for this one's.
    dir = ::testing::TempDir() + "/arsenal_" + info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = dir + "/prefs.db";
    log = dir + "/game.log";
    dump = dir + "/dump.json";
  }

  void seed(const std::map<std::string, Value>& values) {
    auto s = eng::PrefStore::open(store);
    ASSERT_TRUE(s);
    s->setInt("Control_Scheme", 0);
    // The given values are written after the control scheme, so a test that lists that key itself
    // overrides the default.
    for (const auto& [key, v] : values) {
      if (v.type == Value::Int)
        s->setInt(key, v.i);
      else
        s->setString(key, v.s);
    }
    ASSERT_TRUE(s->flush());
  }

  // Runs the game on the store with the script; the dump is taken at `dumpAt`.
  void play(const std::string& scene, const std::string& script, double dumpAt) {
    const std::string scriptPath = dir + "/script.txt";
    std::ofstream(scriptPath) << script;
    // There is no --seconds here; each script ends with its own quit. The dump time must come
    // before that quit, as with 2.4 and 3 in the locker test.
    const std::string cmd = std::string(NF_BINARY_DIR) + "/nightfall --headless --no-ads --scene " + scene + " --store " +
                            store + " --script " + scriptPath + " --log " + log + " --seed 3 --dump " +
                            std::to_string(dumpAt) + ":" + dump + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  std::string text(const std::string& path) const {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int logged(const std::string& line) const {
    std::istringstream in(text(log));
    int n = 0;
    // Only whole lines count, since the comparison adds one for an exact match and nothing for a
    // line that merely contains the text.
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
  }
  // The stored value (an int as its decimal text), "<none>" when absent.
  std::string stored(const std::string& key) const {
    auto s = eng::PrefStore::open(store);
    if (!s || !s->hasKey(key)) return "<none>";
    // The store keeps a type for each key, so ints are turned into text here and tests can compare
    // either kind with a string.
    if (s->typeOf(key) == eng::PrefStore::Type::Int) return std::to_string(s->getInt(key));
    return s->getString(key);
  }
  // The dumped state of the first active object whose path ends with `tail`.
  nlohmann::json state(const std::string& tail) const { return apptest::dumpedState(text(dump), tail); }
  // An active object dumped without a state yields an empty object, not null, so it still counts
  // as dumped.
  bool dumped(const std::string& tail) const { return !state(tail).is_null(); }
};

TEST_F(CommandLine, WithdrawAndDepositAtTheLocker) {
  seed({{"Inventory", S("3,12,")}, {"Player_Equipped_Weapons", S("2,")}});
  // The dump at 2.4 falls after the deposit and before the locker is closed, so the card list
  // shows the result of both moves. Weapon 3 leaves position 0 of "3,12,", and weapon 2 is then
  // added at the end, giving "12,2,".
  play("Base_v1",
       "1 click Locker_Button\n"
       "1.5 click Locker_Item_M16A4\n"
       "2 click Deposit_Button\n"
       "2.5 click Back_Button\n"
       "3 quit\n",
       2.4);
  EXPECT_EQ(logged("You have clicked the button! here is the number position of the weapon: 0"), 1);
  EXPECT_EQ(stored("Inventory"), "12,2,");
  EXPECT_EQ(stored("Player_Equipped_Weapons"), "3,");
  EXPECT_TRUE(dumped("Canvas_Inventory/Panel/List/Content/Locker_Item_SCAR-H"));
  EXPECT_TRUE(dumped("Canvas_Inventory/Panel/List/Content/Locker_Item_AKM"));
  EXPECT_FALSE(dumped("Canvas_Inventory/Panel/List/Content/Locker_Item_M16A4"));
}

TEST_F(CommandLine, SellTapALockedCardBuyAndExchangeAtTheShop) {
  seed({{"Dollars", I(1000)}, {"Samples", I(3)}, {"Player_Equipped_Weapons", S("2,")}, {"Inventory", S("3,12,")}});
  play("Base_v1",
       "1 click Shop_Button\n"
       "1.5 click Sell_Button\n"
       "2 click Shop_Item_mini-UZI\n"
       "2.5 click Shop_Item_G17\n"
       "3.5 hold Exchange_Button\n"
       "4.2 release Exchange_Button\n"
       "4.5 quit\n",
       2.2);
  // The mini-UZI asks for level 1: its card is covered and the tap bought nothing.
  EXPECT_EQ(state("Shop_Item_mini-UZI/Locked_Button/Locked_Button_Level_Text").value("text", ""),
            "OPERATOR LEVEL 1 TO UNLOCK");
  // Taken at 2.2, after the sale and the tap on the locked card but before the G17 is bought: 1000
  // + 320. The same figure shows that the locked tap cost nothing.
  EXPECT_EQ(state("Balances/Dollars_Text").value("text", ""), "$:1320");
  // 1000 + 320 for the AKM - 88 for the G17 + 3 Samples at 25.
  EXPECT_EQ(stored("Dollars"), "1307");
  EXPECT_EQ(stored("Samples"), "0");
  EXPECT_EQ(stored("Inventory"), "3,12,13,");
  // Selling the only carried weapon leaves no key at all, and the G17 went to the locker's list as
  // 13 rather than into the soldier's hands.
  EXPECT_EQ(stored("Player_Equipped_Weapons"), "<none>");
  EXPECT_EQ(logged("Not Enough Dollars"), 0);
}

TEST_F(CommandLine, BuyAtTheCrateBackFromTheWaveLevelWithAPartUsedShotgun) {
  seed({{"Dollars", I(100)}, {"Player_Equipped_Weapons", S("7,")}});
  // The soldier fires in the wave level, walks back to the base, reloads and walks to the crate.
  // The dump at 13.9 falls between his stopping at 13.6 and the hold at 14, so it shows the
  // balance before the purchase.
  play("Wave_Level",
       "0.5 axis Horizontal_Aim 1\n"
       "2.5 axis Horizontal_Aim none\n"
       "2.6 axis Horizontal -1\n"
       "7 axis Horizontal none\n"
       "8 click Explore_Button\n"
       "8.5 hold Reload\n"
       "9 release Reload\n"
       "11 axis Horizontal 1\n"
       "13.6 axis Horizontal none\n"
       "14 hold Interact\n"
       "15 release Interact\n"
       "15.5 quit\n",
       13.9);
  ASSERT_TRUE(dumped("Ammo_Crate_Prompt/Hold"));
  EXPECT_EQ(state("Ammo_Crate_Prompt").value("canvasEnabled", ""), "true") << "the soldier stands at the crate";
  EXPECT_EQ(state("Ammo_Crate_Prompt/Hold").value("text", ""), "Hold PICK UP") << "the shotgun took loose rounds";
  const std::string before = state("Balances/Dollars_Text").value("text", "");
  // The text must start with "$:" before its first two characters are cut off and the rest is read
  // as a number.
  ASSERT_EQ(before.rfind("$:", 0), 0u);
  // One bundle fills the rounds again; the hold buys no second.
  EXPECT_EQ(stored("Dollars"), std::to_string(std::stoi(before.substr(2)) - 10));
  EXPECT_EQ(logged("Not Enough Dollars for AMMO"), 0);
  EXPECT_EQ(stored("Player_Equipped_Weapons"), "7,");
}

TEST_F(CommandLine, WinAtTheDispenser) {
  seed({{"Dollars", I(0)}, {"Samples", I(102)}, {"Player_Equipped_Weapons", S("2,")}});
  // Interact is held from 4.5 to 15, long enough for the Samples to run out, and the dump at 10 is
  // taken in the middle of the hold.
  play("Base_v1",
       "0.5 click Explore_Button\n"
       "1 axis Horizontal 1\n"
       "4.3 axis Horizontal none\n"
       "4.5 hold Interact\n"
       "15 release Interact\n"
       "15.5 quit\n",
       10);
  EXPECT_EQ(state("Samples_Dispenser_Prompt").value("canvasEnabled", ""), "true");
  EXPECT_EQ(logged("Initiating WeaponPool Selection"), 1);
  int spawned = 0, prize = -1;
  // Which prize comes up is left open: the loop looks for the index whose line was logged exactly
  // once with the same number in both places, and just one index may qualify.
  for (int i = 0; i < 5; ++i)
    if (logged("Spawning Selected Weapon number " + std::to_string(i) + " and resulted number is " +
               std::to_string(i)) == 1) {
      ++spawned;
      prize = i;
    }
  EXPECT_EQ(spawned, 1);
  // The prizes in stock order: mini-UZI, P90, M1-GARAND, HK416, MDR.
  const int prizeIds[] = {10, 16, 18, 15, 22};
  // Without this stop, a run that logged no prize would index the table with -1.
  ASSERT_GE(prize, 0);
  // The prize is added after the weapon already carried, so index 0 gives "2,10,".
  EXPECT_EQ(stored("Player_Equipped_Weapons"), "2," + std::to_string(prizeIds[prize]) + ",");
  EXPECT_EQ(stored("Samples"), "0");
  // From a balance of 0, 102 Samples become 1020 Dollars, which works out at 10 each, against 25
  // in the shop's exchange.
  EXPECT_EQ(stored("Dollars"), "1020");
  // The number of these lines depends on how long the hold outlasts the Samples, so only a minimum
  // is asked for.
  EXPECT_GE(logged("No Samples to Deposit"), 1);
}

}  // namespace
