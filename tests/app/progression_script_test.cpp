// The workshop as a player scripts it: a store seeded with a levelled rifle, a script that opens the
// workshop, fits a grip and closes it, and a second run whose dump shows the grip on the rifle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/pref_store.h"
#include "game_process.h"

namespace {

using apptest::runGame;
using apptest::slurp;

// Parsing runs with exceptions off, so a dump that is missing or malformed comes back as a
// discarded value instead of throwing. Callers must test is_discarded() before they index into it.
nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The state of the first active object whose path ends with `tail` (the catalogues keep inactive
// copies of every weapon).
const nlohmann::json* stateOf(const nlohmann::json& dump, const std::string& tail) {
  // The pointer handed back points into the caller's document, so that document has to outlive it.
  for (const auto& o : dump["objects"]) {
    const std::string path = o.value("path", "");
    if (!o.value("active", false)) continue;
    // The size test comes first because the subtraction would wrap for a path shorter than the
    // tail. A match without a state is passed over and the search goes on.
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
        o.contains("state"))
      return &o["state"];
  }
  return nullptr;
}

TEST(ScriptedWorkshop, FittingAGripIsStoredAndComesBackOnTheRifle) {
  const std::string dir = ::testing::TempDir();
  const std::string store = dir + "/workshop.db", script = dir + "/workshop.script", dump = dir + "/workshop.json";
  // The file name is the same on each run, so a store left by an earlier one is removed first.
  std::remove(store.c_str());
  {
    auto prefs = eng::PrefStore::open(store);
    prefs->setString("Player_Equipped_Weapons", "1,");
    prefs->setInt("SCAR-L_Level", 5);
    prefs->setFloat("SCAR-L_Exp", 0);
    prefs->setInt("Control_Scheme", 0);
    // The game is a separate process that sees only what reached the file, so a failed flush ends
    // the test here.
    ASSERT_TRUE(prefs->flush());
  }
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(script) << "1.5 click Workshop_Button\n3 click Slot_Grip\n3.5 click Attachment_4\n"
                           "4 click Workshop_Back_Button\n4.5 quit\n";
  ASSERT_EQ(runGame("--headless --no-ads --scene Base_v1 --seconds 6 --store " + store + " --script " + script), 0);
  {
    auto prefs = eng::PrefStore::open(store);
    EXPECT_EQ(prefs->getString("SCAR-L_Attachments"), "14,4,16,17,18");
  }
  // No script this time: the grip can only come from the store. The dump at 1.8 falls inside the 2
  // second run.
  ASSERT_EQ(runGame("--headless --no-ads --scene Base_v1 --seconds 2 --store " + store + " --dump 1.8:" + dump), 0);
  const nlohmann::json d = readJson(dump);
  ASSERT_FALSE(d.is_discarded());
  const nlohmann::json* rifle = stateOf(d, "/SCAR-L");
  ASSERT_NE(rifle, nullptr);
  // The state holds its values as text, hence "5" and "true" rather than a number and a bool.
  EXPECT_EQ(rifle->value("Grip_Object", ""), "4");
  EXPECT_EQ(rifle->value("lvl", ""), "5");
  EXPECT_EQ(rifle->value("Grip", ""), "true");
  bool gripUnderRifle = false;
  for (const auto& o : d["objects"]) {
    const std::string path = o.value("path", "");
    if (!o.value("active", false)) continue;
    // The slash after the rifle's name limits the match to objects below it, so the rifle itself
    // cannot satisfy the check.
    gripUnderRifle = gripUnderRifle ||
                     (path.find("/SCAR-L/") != std::string::npos && path.find("Vertical_Grip") != std::string::npos);
  }
  EXPECT_TRUE(gripUnderRifle);
}

TEST(ScriptedOutfit, Vest3IsTwentyOneMagazinesAndTwoHundredFiftyHealth) {
  const std::string dir = ::testing::TempDir();
  const std::string store = dir + "/vest.db", dump = dir + "/vest.json";
  std::remove(store.c_str());
  {
    auto prefs = eng::PrefStore::open(store);
    prefs->setInt("Vest_num", 3);
    prefs->setInt("Control_Scheme", 0);
    ASSERT_TRUE(prefs->flush());
  }
  ASSERT_EQ(runGame("--headless --scene Base_v1 --seconds 2 --store " + store + " --dump 1.8:" + dump), 0);
  const nlohmann::json d = readJson(dump);
  ASSERT_FALSE(d.is_discarded());
  // This tail has no leading slash, so it also matches a root object, or a longer name with the
  // same ending.
  const nlohmann::json* soldier = stateOf(d, "Player");
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->value("MaxMags", ""), "21");
  EXPECT_EQ(soldier->value("baseHealth", ""), "250");
  EXPECT_EQ(soldier->value("currentHealth", ""), "250");
  const nlohmann::json* holder = stateOf(d, "/Magazine_Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->value("Magazine_Holder_Capacity", ""), "21");
}

}  // namespace
