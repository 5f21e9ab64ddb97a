// The executable's command line and its headless determinism.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/script.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int runGame(const std::string& args) {
  std::string cmd = std::string(NF_BINARY_DIR) + "/nightfall " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

TEST(Driver, HeadlessRunsWithOneSeedWriteIdenticalLogs) {
  std::string dir = ::testing::TempDir();
  std::string a = dir + "/det_a.log", b = dir + "/det_b.log";
  std::string common = "--headless --seconds 5 --seed 11 --store " + dir + "/det.db";
  ASSERT_EQ(runGame(common + " --log " + a), 0);
  std::remove((dir + "/det.db").c_str());
  ASSERT_EQ(runGame(common + " --log " + b), 0);
  EXPECT_EQ(slurp(a), slurp(b));
}

TEST(Driver, DumpWritesEveryObject) {
  std::string dir = ::testing::TempDir();
  std::string d = dir + "/dump.json";
  ASSERT_EQ(runGame("--headless --seconds 1 --dump 0.5:" + d + " --store " + dir + "/dump.db"), 0);
  std::string text = slurp(d);
  EXPECT_NE(text.find("\"objects\""), std::string::npos);
  EXPECT_NE(text.find("\"path\""), std::string::npos);
}

TEST(Driver, BadArgumentsFailWithoutCrashing) {
  EXPECT_NE(runGame("--headless --size 12"), 0);
  EXPECT_NE(runGame("--headless --screenshot nope"), 0);
  EXPECT_NE(runGame("--headless --scene NoSuchScene --seconds 1"), 0);
  EXPECT_EQ(runGame("--version"), 0);
}

// A store as a player leaves it: the stick scheme chosen and an AKM carried.
void storeWithAnAkm(const std::string& path) {
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const char* sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL);"
      "INSERT INTO prefs VALUES('Control_Scheme','int',0);"
      "INSERT INTO prefs VALUES('Player_Equipped_Weapons','string','2,');";
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The round count the HUD shows in a dump.
std::string roundsShown(const std::string& dumpPath) {
  nlohmann::json d = nlohmann::json::parse(slurp(dumpPath), nullptr, false);
  if (d.is_discarded()) return "";
  for (const auto& o : d["objects"]) {
    const std::string path = o.value("path", "");
    if (path.size() >= 18 && path.compare(path.size() - 18, 18, "Mag_UI/AmmoCounter") == 0)
      return o["state"].value("text", "");
  }
  return "";
}

// Fire the AKM to 21, press Reload, tap slot 1 during the wait and keep firing: the tap calls the
// reload off, and the counter only ever goes down from 21 while it fires: no round comes from a
// reload that no longer runs.
TEST(Driver, AReloadCalledOffByASlotTapGivesNoFreeRounds) {
  const std::string dir = ::testing::TempDir();
  const std::string store = dir + "/tap.db", script = dir + "/tap.txt", log = dir + "/tap.log";
  storeWithAnAkm(store);
  std::ofstream(script) << "3.0 axis Horizontal_Aim 1\n3.9 axis Horizontal_Aim none\n"
                           "4.0 hold Reload\n4.1 release Reload\n4.5 hold Primary\n4.6 release Primary\n"
                           "4.7 axis Horizontal_Aim 1\n7.0 quit\n";
  std::string args = "--headless --scene Wave_Level --seed 3 --store " + store + " --script " + script + " --log " + log;
  const std::vector<double> times = {4.0, 4.8, 5.2, 5.6, 6.0, 6.4};
  for (size_t i = 0; i < times.size(); ++i)
    args += " --dump " + std::to_string(times[i]) + ":" + dir + "/tap" + std::to_string(i) + ".json";
  ASSERT_EQ(runGame(args), 0);
  EXPECT_NE(slurp(log).find("Reload cancelled"), std::string::npos);
  int last = 1000;
  for (size_t i = 0; i < times.size(); ++i) {
    const std::string shown = roundsShown(dir + "/tap" + std::to_string(i) + ".json");
    ASSERT_FALSE(shown.empty()) << times[i];
    const int rounds = std::stoi(shown);
    if (i == 0) EXPECT_EQ(rounds, 21) << "fired to 21";
    EXPECT_LE(rounds, last) << "at " << times[i] << " s";
    last = rounds;
  }
  EXPECT_LT(last, 21) << "it fired after the tap";
}

TEST(Options, TimedPaths) {
  struct Case {
    const char* text;
    bool ok;
    double t;
    const char* path;
  } cases[] = {{"2.5:/tmp/a.png", true, 2.5, "/tmp/a.png"},
               {"0:x", true, 0, "x"},
               {"abc:x", false, 0, ""},
               {":x", false, 0, ""},
               {"3:", false, 0, ""},
               {"-1:x", false, 0, ""}};
  for (auto& c : cases) {
    app::TimedPath tp;
    EXPECT_EQ(app::parseTimedPath(c.text, tp), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(tp.time, c.t);
      EXPECT_EQ(tp.path, c.path);
    }
  }
}

TEST(Script, ParsesTimedCommandsInOrderAndReportsBadLines) {
  std::vector<std::string> errors;
  auto cmds = app::parseScript("# comment\n2 tap 0.5 0.5\n1 axis Horizontal 1\n\nx hold Fire\n1 release\n3\n", errors);
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].verb, "axis");
  EXPECT_EQ(cmds[1].verb, "release");  // same time keeps file order
  EXPECT_EQ(cmds[2].args.size(), 2u);
  EXPECT_EQ(errors.size(), 2u);

  app::ScriptRunner run;
  std::vector<std::string> seen;
  run.addVerb("axis", [&](const std::vector<std::string>& a) {
    seen.push_back("axis " + a.at(0));
    return true;
  });
  run.setCommands(cmds);
  run.run(1.5);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(run.finished());
  run.run(10);
  EXPECT_TRUE(run.finished());
}

}  // namespace
