#pragma once
// What needs a connection in a test: a probe address on 127.0.0.1 that answers, set for the test's
// life, and a wait for the answers of requests out. The wait is in real time with no frame run, so
// game time does not move on while a thread talks to the server; one frame then hands them over.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/core.h"
#include "engine/net/web_request.h"
#include "game/economy/InternetCheck.h"
#include "net/local_server.h"

namespace rewardtest {

struct Online {
  nettest::LocalServer server{"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"};
  Online() { game::InternetCheck::ProbeUrl = server.url(); }
  ~Online() { game::InternetCheck::ProbeUrl = "none"; }
};

inline void answered(eng::Engine& engine) {
  auto& web = engine.subsystem<eng::net::Web>();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  while (web.running() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(web.running(), 0) << "a request still waits";
  engine.runFrames(1);
}

}  // namespace rewardtest
