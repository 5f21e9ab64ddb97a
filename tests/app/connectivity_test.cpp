// The connectivity probe of the real game, told where to ask with --probe-url: a server this test
// starts on 127.0.0.1 answers ("Ping successful", the offline banner hidden), a closed port does not
// ("Ping failed: ", the banner shown), and a server that never answers costs the run nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"
#include "net/local_server.h"

namespace {

using apptest::runGame;
using apptest::slurp;
using Clock = std::chrono::steady_clock;

const char* const kBanner = "Player/HUD/Service_Unavailable_Canvas/Service_Unavailable";

class ProbeRun : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = apptest::freshTestDir("probe");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The base for `seconds` of game time with the probe at `url`, a dump at the end; the status.
  int play(const std::string& url, double seconds, const std::string& name) {
    const std::string t = std::to_string(seconds);
    return runGame("--headless --no-ads --scene Base_v1 --store " + dir + "/" + name + ".db --probe-url " + url +
                   " --seconds " + t + " --dump " + t + ":" + dir + "/" + name + ".json --log " + dir + "/" + name +
                   ".log");
  }
  std::string log(const std::string& name) { return slurp(dir + "/" + name + ".log"); }
  nlohmann::json dump(const std::string& name) {
    return nlohmann::json::parse(slurp(dir + "/" + name + ".json"), nullptr, false);
  }
  // Whether the banner is up in a dump (false when it is not in it at all).
  bool bannerUp(const std::string& name) {
    nlohmann::json d = dump(name);
    EXPECT_TRUE(d.is_object()) << name << ".json";
    if (!d.is_object()) return false;
    for (const auto& o : d["objects"])
      if (o.value("path", "") == kBanner) return o.value("active", false);
    ADD_FAILURE() << "no banner in " << name << ".json";
    return false;
  }
};

TEST_F(ProbeRun, AnAnsweringServerHidesTheBannerAndAClosedPortShowsIt) {
  nettest::LocalServer ok("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  const std::string closed = "http://127.0.0.1:" + std::to_string(nettest::LocalServer::closedPort()) + "/";
  ASSERT_EQ(play(ok.url(), 3, "online"), 0);
  ASSERT_EQ(play(closed, 3, "offline"), 0);
  EXPECT_NE(log("online").find("Ping successful"), std::string::npos);
  EXPECT_EQ(log("online").find("Ping failed: "), std::string::npos);
  EXPECT_GE(ok.served(), 1);
  EXPECT_FALSE(bannerUp("online"));
  EXPECT_NE(log("offline").find("Ping failed: "), std::string::npos);
  EXPECT_EQ(log("offline").find("Ping successful"), std::string::npos);
  EXPECT_TRUE(bannerUp("offline"));
}

// While a request is out a headless run keeps to real time, no faster: a server that never answers
// holds no frame and no quit, so every frame runs and the run ends when its game time is up.
TEST_F(ProbeRun, ASilentServerDoesNotSlowTheRunOrItsEnd) {
  nettest::LocalServer silent("");
  auto timed = [&](const std::string& url, const std::string& name) {
    const auto t0 = Clock::now();
    EXPECT_EQ(play(url, 3, name), 0);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };
  // The same run with no address at all: its start and save are the yardstick, measured here.
  const double plain = timed("none", "plain");
  const double held = timed(silent.url(), "silent");
  EXPECT_GE(silent.served(), 1) << "the probe did ask";
  // A frame or the quit waiting for the silent server would add its 4 s timeout.
  EXPECT_LT(held, 3 + plain + 1.5) << "plain run " << plain << " s";
  const nlohmann::json a = dump("plain"), b = dump("silent");
  ASSERT_TRUE(a.is_object() && b.is_object());
  EXPECT_EQ(b["frame"], a["frame"]) << "every frame ran";
}

TEST_F(ProbeRun, AnAddressThatIsNotHttpIsRefused) {
  EXPECT_NE(runGame("--headless --seconds 0 --probe-url file:///etc/passwd"), 0);
  EXPECT_NE(runGame("--headless --seconds 0 --probe-url ftp://127.0.0.1/"), 0);
  EXPECT_EQ(runGame("--headless --seconds 0 --store " + dir + "/none.db --probe-url none"), 0);
}

}  // namespace
