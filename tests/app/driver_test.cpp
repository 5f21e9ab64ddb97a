// The executable's command line and its headless determinism.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <thread>

#include "store_file.h"
#include "engine/prefs/pref_store.h"

#include "app/options.h"
#include "app/script.h"
#include "game_process.h"

namespace {

using apptest::runGame;
using apptest::slurp;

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

// The game's exit status and what it said on stderr.
struct Outcome {
  int status;
  std::string err;
};

Outcome runGameCapturing(const std::string& args) {
  std::string errPath = ::testing::TempDir() + "/driver_stderr_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  std::string cmd = "timeout 30 " + std::string(NF_BINARY_DIR) + "/nightfall " + args + " >/dev/null 2>" + errPath;
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(errPath)};
}

// Values that once hung a headless run, were quietly cut or reached only the log: each gets one
// line on stderr naming what was expected, and exit status 2, before anything plays.
TEST(Driver, ValuesThatCouldHangOrMisleadAreRefusedWithOneLine) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "/driver_bad_script.txt";
  struct Case {
    std::string args;
    const char* scriptText;  // written to `script` when set
    const char* says;
  } cases[] = {
      {"--seconds nan", nullptr, "--seconds: expected a number of seconds from 0 to 1000000, got 'nan'"},
      {"--seconds inf", nullptr, "got 'inf'"},
      {"--seconds 1e400", nullptr, "got '1e400'"},
      {"--frames -3", nullptr, "--frames: expected a whole number of frames"},
      {"--scene 4294967297", nullptr, "no scene '4294967297'"},
      {"--size 640x480junk", nullptr, "--size: expected WxH"},
      {"--screenshot inf:x.png", nullptr, "--screenshot: expected T:PATH"},
      {"--script " + dir, nullptr, "it is a folder"},
      {"--script " + script, "nan tap 0.5 0.5\n", "line 1: expected a time in seconds from 0 to 1000000, got 'nan'"},
      {"--script " + script, "0.5 quit\n1e7 quit\n", "line 2: expected a time in seconds"},
      {"--script " + script, "# fine\n0.5 tap nan nan\n", "line 2: tap: expected X and Y, each from 0 to 1"},
      {"--script " + script, "0.5 tap 0.5 1.5\n", "line 1: tap: expected X and Y"},
      {"--script " + script, "0.1 axis Horizontal inf\n", "line 1: axis: expected a NAME and a VALUE from -1 to 1"},
      {"--script " + script, "0.2 hold Fire\n0.1 jump high\n", "line 2: unknown verb 'jump'"},
      {"--script " + script, "0.2 click\n", "line 1: click: expected one argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + (c.scriptText ? std::string(" with ") + c.scriptText : ""));
    if (c.scriptText) std::ofstream(script) << c.scriptText;
    // No --seconds of its own: a value let through would run until the timeout says so.
    Outcome o = runGameCapturing("--headless --store " + dir + "/driver_bad.db " + c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  // The same values in range play.
  std::ofstream(script) << "0.1 tap 0.5 0.5\n0.2 axis Horizontal -1\n0.3 axis Horizontal none\n0.4 quit\n";
  EXPECT_EQ(runGameCapturing("--headless --seconds 2.5 --size 640x480 --scene 1 --store " + dir +
                             "/driver_bad.db --script " + script).status,
            0);
}

// One game per save: a second copy on a held save says so and does not play.
TEST(Driver, ASecondCopyOnAHeldSaveSaysSoAndExits) {
  const std::string path = ::testing::TempDir() + "/driver_held.db";
  for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  auto held = eng::PrefStore::open(path);
  held->setInt("Dollars", 777);
  ASSERT_TRUE(held->flush());
  Outcome o = runGameCapturing("--headless --scene Base_v1 --seconds 2 --store " + path);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("is in use by another copy of the game"), std::string::npos) << o.err;
  EXPECT_EQ(storefile::value(path, "Dollars"), "777");
  held.reset();
  EXPECT_EQ(runGameCapturing("--headless --scene Base_v1 --seconds 1 --store " + path).status, 0) << "free again";
}

// The terminal that started the game closes: the game quits with its exit save, as on SIGTERM.
TEST(Driver, SigHupSavesLikeSigTerm) {
  for (int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig == SIGHUP ? "SIGHUP" : "SIGTERM");
    const std::string path = ::testing::TempDir() + "/driver_signal_" + std::to_string(sig) + ".db";
    const std::string logPath = path + ".log";
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
    std::filesystem::remove(logPath);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string bin = std::string(NF_BINARY_DIR) + "/nightfall";
      freopen("/dev/null", "w", stderr);
      // The base stores nothing by itself until the game quits: what is in the file then is the exit save.
      execl(bin.c_str(), bin.c_str(), "--headless", "--scene", "Base_v1", "--seconds", "100000", "--store", path.c_str(),
            "--log", logPath.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Until the first scene has started (its first frame logs).
    for (int i = 0; i < 200 && slurp(logPath).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, sig);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal, not by quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(storefile::value(path, "Dollars"), "500");
  }
}

// From the command line: a damaged balance shows the starting 500 and the log keeps the damaged row.
TEST(Driver, ADamagedDollarsRowShowsTheStartingBalanceAndIsLogged) {
  const std::string dir = ::testing::TempDir();
  const std::string path = dir + "/driver_12abc.db", dump = dir + "/driver_12abc.json", logPath = dir + "/driver_12abc.log";
  for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
                 "value NOT NULL); INSERT INTO prefs VALUES ('Dollars', 'int', '12abc'), ('Control_Scheme', 'int', 0)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ASSERT_EQ(runGameCapturing("--headless --scene Wave_Level --seconds 1.5 --store " + path + " --log " + logPath +
                             " --dump 1:" + dump).status,
            0);
  EXPECT_NE(slurp(dump).find("\"$:500\""), std::string::npos);
  EXPECT_NE(slurp(logPath).find("Preference \"Dollars\" holds a damaged int value '12abc'"), std::string::npos);
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs_damaged WHERE key = 'Dollars'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "12abc");
  sqlite3_finalize(st);
  sqlite3_close(db);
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
               {"-1:x", false, 0, ""},
               {"nan:x", false, 0, ""},
               {"1e400:x", false, 0, ""}};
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
