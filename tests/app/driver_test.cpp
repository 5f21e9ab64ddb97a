// The executable's command line and its headless determinism.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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
