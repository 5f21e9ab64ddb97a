// The companion in the wave level, played from the command line: he walks in the soldier's
// footsteps about half a second behind and stops beside him, and beside an unarmed soldier who
// fights (stabbing with his knife) he fights the wave with his own rifle, paying the soldier; beside
// one who stands by he holds his fire.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/math.h"
#include "engine/prefs/pref_store.h"
#include "game_process.h"

namespace {

class CompanionCommandLine : public ::testing::Test {
 protected:
  std::string dir, store, log;

  void SetUp() override {
    dir = apptest::freshTestDir("companion");
    store = dir + "/prefs.db";
    log = dir + "/game.log";
    // The controls chosen, a little money and no weapon carried: the soldier comes out unarmed.
    auto s = eng::PrefStore::open(store);
    ASSERT_TRUE(s);
    s->setInt("Control_Scheme", 0);
    s->setInt("Dollars", 100);
    ASSERT_TRUE(s->flush());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void play(const std::string& args, const std::string& script = "") {
    std::string cmd = "--headless --no-ads --scene Wave_Level --store " + store + " --log " + log + " " + args;
    if (!script.empty()) {
      std::ofstream(dir + "/script.txt") << script;
      cmd += " --script " + dir + "/script.txt";
    }
    ASSERT_EQ(apptest::runGame(cmd), 0) << cmd;
  }
  std::string dumpAt(double t) const { return dir + "/dump_" + std::to_string(static_cast<int>(t * 100)) + ".json"; }
  static std::string dumpArg(const std::string& path, double t) { return " --dump " + std::to_string(t) + ":" + path; }

  // The dumped world position of the active top-level object named `name`.
  static bool position(const std::string& dump, const std::string& name, eng::Vec3& at) {
    const nlohmann::json d = nlohmann::json::parse(apptest::slurp(dump), nullptr, false);
    if (d.is_discarded()) return false;
    for (const auto& o : d["objects"])
      if (o.value("path", "") == name && o.value("active", false)) {
        const auto& p = o["position"];
        at = eng::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        return true;
      }
    return false;
  }
  int logged(const std::string& line) const {
    std::istringstream in(apptest::slurp(log));
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
  }
  int storedInt(const std::string& key) const {
    auto s = eng::PrefStore::open(store);
    return s && s->hasKey(key) ? s->getInt(key) : -1;
  }
};

TEST_F(CompanionCommandLine, WalksWhereTheSoldierWasHalfASecondBeforeAndStopsBesideHim) {
  // The soldier walks right from 1 s to 3 s, then stands.
  const double times[] = {0.9, 2.0, 2.5, 5.0};
  std::string dumps;
  for (double t : times) dumps += dumpArg(dumpAt(t), t);
  play("--seed 3 --seconds 5.1" + dumps, "1 axis Horizontal 1\n3 axis Horizontal none\n");
  eng::Vec3 soldier[4], mate[4];
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(position(dumpAt(times[k]), "Player", soldier[k])) << times[k];
    ASSERT_TRUE(position(dumpAt(times[k]), "Companion", mate[k])) << times[k];
  }
  // Before the walk he stands where the soldier stands.
  EXPECT_NEAR(mate[0].x, soldier[0].x, 0.05f);
  EXPECT_NEAR(mate[0].y, soldier[0].y, 0.05f);
  // While the soldier walks the companion is where the soldier was about half a second before.
  const float speed = (soldier[2].x - soldier[1].x) / 0.5f;
  ASSERT_GT(speed, 1.0f) << "the soldier walks";
  const float lag = (soldier[2].x - mate[2].x) / speed;
  EXPECT_GE(lag, 0.35f);
  EXPECT_LE(lag, 0.6f);
  EXPECT_NEAR(mate[2].y, soldier[2].y, 0.05f) << "on the street with him";
  // Two seconds after the soldier stopped, the companion stands beside him, behind him.
  const float gap = soldier[3].x - mate[3].x;
  EXPECT_GT(gap, 0.5f);
  EXPECT_LE(gap, 1.5f + 0.05f);
  EXPECT_NEAR(mate[3].y, soldier[3].y, 0.05f);
}

TEST_F(CompanionCommandLine, BesideAnUnarmedSoldierHeFightsTheWaveAndPaysHim) {
  // The aim stick held past its ring: the unarmed soldier stabs the air, and the companion gives
  // covering fire.
  play("--seed 2 --seconds 10" + dumpArg(dumpAt(5), 5), "0.2 axis Horizontal_Aim 1\n");
  const nlohmann::json d = nlohmann::json::parse(apptest::slurp(dumpAt(5)), nullptr, false);
  ASSERT_FALSE(d.is_discarded());
  for (const auto& o : d["objects"])
    if (o.value("path", "").rfind("Player/", 0) == 0) EXPECT_NE(o.value("tag", ""), "Weapon") << o.value("path", "");
  EXPECT_GT(logged("Hit something with Health"), 0);
  EXPECT_GE(logged("Reloading..."), 1);
  EXPECT_GE(logged("Target is Totally Dead"), 1);
  // The soldier's knife reached no zombie: every Dollar earned is the companion's.
  EXPECT_GT(storedInt("Dollars"), 100);
}

TEST_F(CompanionCommandLine, BesideASoldierWhoStandsByHeHoldsHisFire) {
  play("--seed 2 --seconds 6");
  EXPECT_EQ(logged("Hit"), 0);
  EXPECT_EQ(logged("Reloading..."), 0);
  EXPECT_EQ(storedInt("Dollars"), 100);
}

}  // namespace
