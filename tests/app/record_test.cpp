// A recorded session replays to the same game: --record writes the real input as a script that
// --script plays back through the same input path.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>
#include "game_process.h"

namespace {

using apptest::runGame;
using apptest::slurp;

class Recording : public ::testing::Test {
 protected:
  std::string dir = ::testing::TempDir();
  // Names of this process's own: other runs of the tests may share the folder.
  std::string p(const std::string& name) { return dir + "/rec_" + std::to_string(getpid()) + "_" + name; }
  // One session of the wave level: the same seed, scene, size and length each time.
  int play(const std::string& tag, const std::string& script, const std::string& extra) {
    std::remove(p(tag + ".db").c_str());
    return runGame("--headless --scene 1 --seconds 5 --seed 9 --size 640x360 --store " + p(tag + ".db") +
                   " --script " + script + " --dump 4.9:" + p(tag + ".json") + " " + extra);
  }
};

TEST_F(Recording, ASessionOfKeysMouseTouchesAndScriptVerbsReplaysToTheSameDump) {
  // Keys, the mouse and a finger go in as the events SDL would deliver; tap and axis as script verbs.
  std::ofstream(p("in.txt")) << "0.4 key down D\n1.6 key up D\n1.7 mouse move 0.8 0.3\n"
                                "1.8 mouse down left 0.8 0.3\n2.3 mouse up left 0.8 0.3\n2.5 tap 0.5 0.5\n"
                                "2.7 finger down 41 0.9 0.8\n3.0 finger move 41 0.8 0.7\n3.3 finger up 41 0.8 0.7\n"
                                "3.5 axis Horizontal -1\n4.0 axis Horizontal none\n4.1 key down R\n4.2 key up R\n";
  ASSERT_EQ(play("a", p("in.txt"), "--record " + p("out.txt")), 0);
  std::string rec = slurp(p("out.txt"));
  for (const char* line : {" key down D\n", " mouse down left 0.8 0.3\n", " finger move 41 ", " tap 0.5 0.5\n",
                           " axis Horizontal none\n", " quit\n"})
    EXPECT_NE(rec.find(line), std::string::npos) << line << "\n" << rec;

  ASSERT_EQ(play("b", p("out.txt"), ""), 0);
  std::string a = slurp(p("a.json")), b = slurp(p("b.json"));
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the replay's dump differs from the recorded session's";

  // And the recording is input that matters: the same run without it ends elsewhere.
  std::ofstream(p("none.txt")) << "# nothing\n";
  ASSERT_EQ(play("c", p("none.txt"), ""), 0);
  EXPECT_NE(slurp(p("c.json")), a);
}

TEST_F(Recording, RawVerbsWithWordsThatMakeNoEventAreReported) {
  for (const char* bad : {"1 key down Nokey", "1 key sideways A", "1 mouse down thumb 0.5 0.5",
                          "1 mouse move 2 0.5", "1 finger down x 0.5 0.5", "1 pad axis sideways 4",
                          "1 pad down zz", "1 focus found", "1 wheel 1"}) {
    std::ofstream(p("bad.txt"), std::ios::trunc) << bad << "\n";
    // Refused when the script is loaded, before anything plays: the line and its number on stderr.
    std::string cmd = std::string(NF_BINARY_DIR) + "/nightfall --headless --seconds 1.5 --store " + p("bad.db") +
                      " --script " + p("bad.txt") + " >/dev/null 2>" + p("bad.err");
    int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << bad;
    EXPECT_NE(slurp(p("bad.err")).find("line 1: "), std::string::npos) << bad;
  }
}

}  // namespace
