// Every stored number of the wave level read from a real file as the player would meet it: a row
// the sqlite3 shell wrote as text reads as its number; a damaged row reads as the key's documented
// default, is logged with its value and kept aside; a number past what the game can play is held
// at the end of its range (and logged); the arithmetic on balances never overflows.
#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include "flow_fixture.h"
#include "game/core/StoredNumbers.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Level.h"
#include "game/player/Game_Settings.h"
#include "game/zombies/EnemyManager.h"

namespace flowtest {
namespace {

struct StoredRow {
  const char* key;
  const char* type;
  const char* value;  // as SQL: '12abc' is text, 7 an integer
  // What the wave level plays with: Dollars, Samples, operator level, the wave in play (the first
  // wave begins at once: the stored one plus one), and whether the scheme chooser is offered.
  int dollars, samples, level, wave;
  bool chooser;
  const char* logged;  // a line that must be in the log, or null
  int allowed = 10;     // zombies at once
};

const StoredRow kRows[] = {
    {"Dollars", "int", "'12abc'", 500, 0, 0, 1, false, "holds a damaged int value '12abc'"},
    {"Dollars", "int", "'7'", 7, 0, 0, 1, false, nullptr},
    {"Dollars", "int", "2147483647", 999999999, 0, 0, 1, false, "\"Dollars\" = 2147483647 is outside 0..999999999"},
    {"Dollars", "int", "-20", 0, 0, 0, 1, false, "\"Dollars\" = -20 is outside"},
    {"Samples", "int", "'12abc'", 500, 0, 0, 1, false, "holds a damaged int value '12abc'"},
    {"Samples", "int", "'7'", 500, 7, 0, 1, false, nullptr},
    {"Operator_Level", "int", "'12abc'", 500, 0, 0, 1, false, "holds a damaged int value '12abc'"},
    {"Operator_Level", "int", "'7'", 500, 0, 7, 1, false, nullptr},
    {"Operator_Level", "int", "2147483647", 500, 0, 9999, 1, false, "is outside 0..9999"},
    {"Wave", "int", "'12abc'", 500, 0, 0, 1, false, "holds a damaged int value '12abc'"},
    {"Wave", "int", "'7'", 500, 0, 0, 8, false, nullptr},
    {"Wave", "int", "-5", 500, 0, 0, 1, false, "\"Wave\" = -5 is outside 0..1000"},
    // The last wave the pool can build, and it stays there rather than counting on.
    {"Wave", "int", "2147483647", 500, 0, 0, 1000, false, "\"Wave\" = 2147483647 is outside 0..1000"},
    {"Control_Scheme", "int", "'12abc'", 500, 0, 0, 1, true, "holds a damaged int value '12abc'"},
    {"Control_Scheme", "int", "'2'", 500, 0, 0, 1, false, nullptr},
    {"AllowedNumberofEnemy", "int", "'12abc'", 500, 0, 0, 1, false, "holds a damaged int value '12abc'", 10},
    {"AllowedNumberofEnemy", "int", "'7'", 500, 0, 0, 1, false, nullptr, 7},
};

class StoredValues : public Game, public ::testing::WithParamInterface<StoredRow> {
 protected:
  void TearDown() override { eng::Prefs::reset(); }
};

TEST_P(StoredValues, ReadAsThePlayerExpects) {
  const StoredRow& r = GetParam();
  const std::string path = ::testing::TempDir() + "/stored_values_" + std::to_string(&r - kRows) + ".db";
  for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT "
        "NULL);";
    if (std::string(r.key) != "Control_Scheme") sql += "INSERT INTO prefs VALUES ('Control_Scheme', 'int', 0);";
    sql += std::string("INSERT INTO prefs VALUES ('") + r.key + "', '" + r.type + "', " + r.value + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  eng::Prefs::install(eng::PrefStore::open(path));
  start("Wave_Level");
  run(1);

  auto* money = game::FindWithTag<game::Dollars_Handler>(game::Tags::Enemy_Manager);
  auto* waves = game::FindWithTag<game::EnemyManager>(game::Tags::Enemy_Manager);
  ASSERT_TRUE(money && waves && game::Level::SharedInstance);
  EXPECT_EQ(money->Dollars, r.dollars);
  EXPECT_EQ(money->Samples, r.samples);
  EXPECT_EQ(game::Level::SharedInstance->level, r.level);
  EXPECT_EQ(waves->Wave_number, r.wave);
  EXPECT_EQ(shown(game::Tags::Settings), r.chooser);
  EXPECT_EQ(waves->Allowed_enemy_num, r.allowed);
  if (r.logged) {
    bool found = false;
    for (const auto& line : log.lines()) found = found || line.text.find(r.logged) != std::string::npos;
    EXPECT_TRUE(found) << r.logged;
  } else {
    EXPECT_EQ(log.countErrors(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStoredNumber, StoredValues, ::testing::ValuesIn(kRows));

TEST(Balances, SaturateInsteadOfOverflowing) {
  struct Case {
    int balance;
    long long delta;
    int after;
  } cases[] = {{500, 25, 525},
               {game::PrefKeys::MaxBalance - 3, 25, game::PrefKeys::MaxBalance},
               {game::PrefKeys::MaxBalance, INT_MAX, game::PrefKeys::MaxBalance},
               {10, -25, 0},
               {0, INT_MIN, 0}};
  for (const Case& c : cases) {
    int b = c.balance;
    game::AddToBalance(b, c.delta);
    EXPECT_EQ(b, c.after) << c.balance << " + " << c.delta;
  }
}

}  // namespace
}  // namespace flowtest
