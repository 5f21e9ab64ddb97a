// Without a display the game says so and exits, instead of playing in a window nobody sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// Runs the real binary twice through the shell with the display variables removed, so the session
// running the tests cannot lend it a window. The first run must fail and leave its message in a
// captured stderr file; the second adds --headless and must succeed.
TEST(Display, NoDisplayIsOneLineAndAFailureWhileHeadlessStillPlays) {
  // The process id in the file names keeps test processes running side by side apart.
  std::string err = ::testing::TempDir() + "/nf_display_err_" + std::to_string(getpid()) + ".txt";
  std::string bin = std::string(NF_BINARY_DIR) + "/nightfall";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin + " --seconds 1 --store " +
                    ::testing::TempDir() + "/nf_display_" + std::to_string(getpid()) + ".db 2>" + err + " >/dev/null";
  int rc = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(rc, 0);
  EXPECT_NE(ss.str().find("nightfall: no display found; run with --headless to play without a window"),
            std::string::npos)
      << ss.str();
  std::string headless = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin + " --headless --seconds 1 --store " +
                         ::testing::TempDir() + "/nf_display_" + std::to_string(getpid()) + ".db >/dev/null 2>&1";
  EXPECT_EQ(std::system(headless.c_str()), 0);
}
