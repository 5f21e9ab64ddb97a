// The bindings file: the defaults as a document, a player's own keys, and bad files that fall back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/bindings_file.h"
#include "engine/input/input.h"

namespace {

using eng::Input;

class BindingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests running side by side do not delete each other's
    // files.
    dir_ = std::filesystem::path(::testing::TempDir()) / ("nf_bindings_" + std::string(
                                                               ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string joined(const eng::log::Capture& c) {
    std::string all;
    for (auto& l : c.lines()) all += l.text + "\n";
    return all;
  }
  void frame() { engine.frame(1.0 / 60); }
  void press(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    input.handleEvent(e);
  }
  // Whether holding `sc` for a frame holds `button`.
  bool keyHolds(SDL_Scancode sc, const std::string& button) {
    // The answer is saved before the key goes up, and a second frame takes in the release, so the
    // next call starts with this key free.
    press(sc, true);
    frame();
    bool held = input.getButton(button);
    press(sc, false);
    frame();
    return held;
  }
  std::string path(const char* name) { return (dir_ / name).string(); }
  // A file that cannot be opened reads as an empty string, so a missing file fails the comparison.
  static std::string slurp(const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path dir_;
  eng::Engine engine;
  // Refers into engine, so it must stay declared after it: members are initialised in order of
  // declaration.
  Input& input = engine.subsystem<Input>();
};

TEST_F(BindingsFile, TheDefaultsKeepEveryKeyTheGameHadBuiltIn) {
  input.useDefaultBindings();
  struct Case {
    SDL_Scancode key;
    const char* button;
  } cases[] = {{SDL_SCANCODE_SPACE, "Fire"},      {SDL_SCANCODE_R, "Reload"},     {SDL_SCANCODE_E, "Interact"},
               {SDL_SCANCODE_1, "Primary"},       {SDL_SCANCODE_2, "Secondary"},  {SDL_SCANCODE_Q, "Grenade"},
               {SDL_SCANCODE_F, "Kick"},          {SDL_SCANCODE_G, "Drop"},       {SDL_SCANCODE_X, "Sell"},
               {SDL_SCANCODE_T, "Safety"},        {SDL_SCANCODE_L, "Flashlight"}, {SDL_SCANCODE_N, "NightVision"},
               {SDL_SCANCODE_ESCAPE, "Pause"}};
  for (const Case& c : cases) EXPECT_TRUE(keyHolds(c.key, c.button)) << c.button;
  // One arrow key and one letter key, so both sets of walking keys are shown to work together.
  press(SDL_SCANCODE_LEFT, true);
  press(SDL_SCANCODE_W, true);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1);
}

TEST_F(BindingsFile, AFirstStartWritesTheDefaultsAndAPlayersFileIsUsed) {
  eng::log::Capture capture;
  std::string p = path("bindings.json");
  // SetUp left the directory empty, so this load finds no file and writes one.
  eng::loadBindingsFile(input, p);
  EXPECT_EQ(slurp(p), eng::defaultBindingsJson());

  // The player moves Drop to H and walks on J/K.
  std::ofstream(p) << R"({"axes": {"Horizontal": ["J/K"]}, "buttons": {"Drop": ["H"], "Fire": ["Left Ctrl"]}})";
  // The stream above was a temporary: it closed at the end of its statement, so the whole text is
  // on disk before this reads it.
  eng::loadBindingsFile(input, p);
  EXPECT_TRUE(keyHolds(SDL_SCANCODE_H, "Drop"));
  // A button named in the file loses its default keys; the new ones are not added to them.
  EXPECT_FALSE(keyHolds(SDL_SCANCODE_G, "Drop"));
  EXPECT_TRUE(keyHolds(SDL_SCANCODE_LCTRL, "Fire"));
  press(SDL_SCANCODE_K, true);
  frame();
  // The second key of a pair is the positive end, so K alone gives 1.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1);
  EXPECT_EQ(joined(capture).find("Bindings file"), std::string::npos);
}

TEST_F(BindingsFile, ABadFileIsReportedLeftAloneAndTheDefaultsAreUsed) {
  struct Case {
    const char* text;
    // A fragment to look for in the log, not the whole message.
    const char* says;
  } cases[] = {
      {"{ not json", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"buttons": {"Fire": ["Spcae"]}})", "buttons.Fire[0]: unknown key \"Spcae\""},
      {R"({"buttons": {"Fire": "Space"}})", "buttons.Fire: must be a list"},
      {R"({"buttons": {"Fire": [7]}})", "buttons.Fire[0]: must be a text"},
      {R"({"buttons": {"Fire": ["pad:zz"]}})", "unknown pad button \"zz\""},
      {R"({"buttons": {"Fire": ["mouse:thumb"]}})", "unknown mouse button \"thumb\""},
      {R"({"axes": {"Horizontal": ["A"]}})", "axes.Horizontal[0]: an axis entry is two keys"},
      {R"({"sticks": {"middle": ["Horizontal", "Vertical"]}})", "sticks.middle: unknown stick"},
      {R"({"buttons": {"Drop": ["H"], "Fire": ["Nope"]}})", "buttons.Fire[0]"},
  };
  std::string p = path("bindings.json");
  for (const Case& c : cases) {
    std::ofstream(p, std::ios::trunc) << c.text;
    eng::log::Capture capture;
    eng::loadBindingsFile(input, p);
    std::string log = joined(capture);
    EXPECT_NE(log.find("Bindings file " + p + ": "), std::string::npos) << c.text;
    EXPECT_NE(log.find(c.says), std::string::npos) << c.text << "\n" << log;
    EXPECT_EQ(slurp(p), c.text);                 // the player's file is theirs to mend
    // The last case matters most here: its Drop entry is valid and only Fire is bad, yet G must
    // still drop and H must not. A loader that applied entries as it read them would fail.
    EXPECT_TRUE(keyHolds(SDL_SCANCODE_G, "Drop")) << c.text;  // nothing of the bad file applied
    EXPECT_FALSE(keyHolds(SDL_SCANCODE_H, "Drop")) << c.text;
  }
}

}  // namespace
