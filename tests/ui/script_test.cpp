// Scripted input goes through the player's paths: run the game on the interface test scene with a
// script and read what the screen says from the state dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::string binary() { return std::string(NF_BINARY_DIR) + "/nightfall"; }

// Every object's state by path.
std::map<std::string, nlohmann::json> states(const std::string& path) {
  std::map<std::string, nlohmann::json> out;
  std::ifstream in(path);
  if (!in) return out;
  nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
  if (d.is_discarded()) return out;
  for (auto& o : d["objects"]) out[o["path"]] = o.value("state", nlohmann::json::object());
  return out;
}

class ScriptedInput : public ::testing::Test {
 protected:
  std::string log;
  bool logged(const std::string& line) const {
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);)
      if (l == line) return true;
    return false;
  }
  void SetUp() override {
    if (!std::ifstream(binary())) GTEST_SKIP() << "the game is not built";
  }
  // Runs the script on the test scene and returns the dump taken at `dumpAt`.
  std::map<std::string, nlohmann::json> run(const std::string& script, double dumpAt, const std::string& size,
                                            const std::string& scene = "UI_Test") {
    // Named after the test: ctest runs tests in parallel processes that share the temp folder.
    std::string dir = ::testing::TempDir();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string s = dir + "/ui_script_" + name + ".txt", d = dir + "/ui_dump_" + name + ".json";
    std::ofstream(s) << script;
    std::remove(d.c_str());
    log = dir + "/ui_log_" + name + ".txt";
    const std::string store = dir + "/ui_script_" + name + ".db";
    std::remove(store.c_str());
    std::string cmd = binary() + " --headless --no-ads --scene " + scene + " --size " + size + " --seconds " +
                      std::to_string(dumpAt + 0.2) + " --store " + store + " --log " + log + " --script " + s +
                      " --dump " + std::to_string(dumpAt) + ":" + d + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return states(d);
  }
};

TEST_F(ScriptedInput, AxesClicksAndHeldButtonsReachTheInterface) {
  for (const char* size : {"1920x1080", "2400x1080", "1024x768"}) {
    SCOPED_TRACE(size);
    auto st = run(
        "0.1 axis Horizontal 0.7\n"
        "0.1 axis Vertical_Aim -1\n"
        "0.2 click Entry3\n"
        "0.3 hold Reload_Button\n"
        "0.4 hold Grenade\n",
        0.6, size);
    ASSERT_FALSE(st.empty());
    EXPECT_EQ(st["UI_Test_Canvas/Readout/Walk_Text"]["text"], "Walk +0.70 +0.00");
    EXPECT_EQ(st["UI_Test_Canvas/Readout/Aim_Text"]["text"], "Aim  +0.00 -1.00");
    EXPECT_EQ(st["UI_Test_Canvas/Readout/Last_Text"]["text"], "Last Weapon 3");
    // The held finger is on the screen; the held virtual button is no finger.
    EXPECT_EQ(st["UI_Test_Canvas/Readout/Fingers_Text"]["text"], "Fingers 1");
  }
}

TEST_F(ScriptedInput, AReleasedButtonClicksAndATapRestsAFingerForAFrame) {
  auto st = run(
      "0.1 hold Kick_Button\n"
      "0.3 release Kick_Button\n"
      "0.5 tap 0.5 0.95\n",
      0.51, "1920x1080");
  ASSERT_FALSE(st.empty());
  EXPECT_EQ(st["UI_Test_Canvas/Readout/Last_Text"]["text"], "Last Kick");
  EXPECT_EQ(st["UI_Test_Canvas/Readout/Fingers_Text"]["text"], "Fingers 1");
}

// The base holds a Back_Button on each of its screens; only the one on the open screen is a player's.
TEST_F(ScriptedInput, ClickPressesTheVisibleObjectOfItsNameAndSaysWhenNoneIsVisible) {
  auto st = run(
      "0.3 click Scheme_0_Button\n"
      "0.4 click Done_Button\n"
      "0.8 click Shop_Button\n"
      "1.0 click Fire_Button\n"
      "1.2 click Back_Button\n",
      1.5, "1920x1080", "Base_v1");
  ASSERT_FALSE(st.empty());
  EXPECT_EQ(st["Interface/Canvas_Shop"]["canvasEnabled"], "false") << "the shop's own BACK was pressed";
  EXPECT_EQ(st["Interface/Canvas_MainMenu"]["canvasEnabled"], "true");
  EXPECT_TRUE(logged("script: no visible interface object named 'Fire_Button'"))
      << "the fire button of another control scheme is hidden";
}

}  // namespace
