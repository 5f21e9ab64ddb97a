// The short form of the endurance run (tools/endurance/run.py plays an hour): the real game plays
// itself for two minutes of game time with --stats, must end cleanly, and must not pile up objects
// from one wave start to the next. In a sanitizer build the same run is the short sanitizer run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string binary() { return std::string(NF_BINARY_DIR) + "/nightfall"; }

struct Sample {
  double time = 0;
  int wave = 0;
  long rss = 0, live = 0, pooled = 0, bodies = 0;
  std::string scene, start;
  // What should stay level: every wave's pool makes its bodies up front, one more each wave.
  long level() const { return live - bodies; }
};

std::vector<Sample> readStats(const std::string& path, std::string& header) {
  std::vector<Sample> out;
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, header)) return out;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::vector<std::string> f;
    std::string cell;
    while (std::getline(ss, cell, ',')) f.push_back(cell);
    if (f.size() != 8) {
      ADD_FAILURE() << "malformed stats line: " << line;
      continue;
    }
    Sample s;
    s.time = std::stod(f[0]);
    s.wave = std::stoi(f[1]);
    s.rss = std::stol(f[2]);
    s.live = std::stol(f[3]);
    s.pooled = std::stol(f[4]);
    s.scene = f[5];
    s.start = f[6];
    s.bodies = std::stol(f[7]);
    out.push_back(s);
  }
  return out;
}

TEST(EnduranceShort, TwoMinutesOfAutoplayEndCleanlyWithoutPilingUpObjects) {
  if (!std::ifstream(binary())) GTEST_SKIP() << "the game is not built";
  // Named by process: test programs of several build folders may run at once.
  const std::string dir = ::testing::TempDir() + "/endurance_short_" + std::to_string(getpid());
  const std::string store = dir + ".db", stats = dir + ".csv", log = dir + ".log";
  std::remove(store.c_str());
  std::remove(stats.c_str());
  const std::string cmd = binary() + " --headless --no-ads --autoplay --seconds 150 --seed 7 --store " + store +
                          " --log " + log + " --stats " + stats + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::string header;
  const std::vector<Sample> samples = readStats(stats, header);
  EXPECT_EQ(header, "time,wave,rss_kib,live_objects,pooled_objects,scene,start,wave_bodies");
  ASSERT_GE(samples.size(), 4u) << "two and a half minutes see three wave starts and the end";

  const Sample& end = samples.back();
  EXPECT_EQ(end.start, "end");
  EXPECT_NEAR(end.time, 150, 0.1);

  std::vector<Sample> starts(samples.begin(), samples.end() - 1);
  for (size_t i = 0; i < starts.size(); ++i) {
    const Sample& s = starts[i];
    SCOPED_TRACE("wave start at " + std::to_string(s.time));
    EXPECT_EQ(s.scene, "Wave_Level");
    EXPECT_TRUE(s.start == "enter" || s.start == "next") << s.start;
    EXPECT_EQ(s.wave, static_cast<int>(i) + 1) << "every wave start is seen once, in order";
    EXPECT_GT(s.bodies, 0) << "the wave's bodies are made when it starts";
    EXPECT_GT(s.pooled, 0);
#if defined(__linux__)
    EXPECT_GT(s.rss, 0);
#endif
  }
  // The level at every later wave start against the first: corpses, drops, effects and pools come
  // and go, but what one wave leaves behind must not stay for the next. The waves differ by a few
  // dozen effect objects in flight; a leaked body or a pool rebuilt around its dropped copies is
  // hundreds.
  const long first = starts.front().level();
  const long margin = first / 20;  // 5 %
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_LE(starts[i].level(), first + margin)
        << "wave " << starts[i].wave << " starts with " << starts[i].level() << " objects besides its bodies, wave 1 with "
        << first;
  for (const std::string& p : {store, stats, log}) std::remove(p.c_str());
}

}  // namespace
