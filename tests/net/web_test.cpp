// Web GET against servers this test starts on 127.0.0.1: answers, error statuses, a refused port,
// a silent server that must not hold up frames, the Date header, and a quit while requests wait.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/core.h"
#include "engine/net/web_request.h"
#include "net/local_server.h"

namespace {

using eng::net::Web;
using eng::net::WebResult;
using Clock = std::chrono::steady_clock;

// Sends GET requests through the engine's Web to servers on this machine and checks the result
// handed to the callback. The fixture's fetch starts a request and runs frames until the answer
// arrives or a real-time limit passes, so an empty optional means no answer came. The canned
// replies here are complete HTTP answers, and an empty reply makes a server that stays silent. The
// quit test calls web directly, because it needs several requests waiting at once.
const char* const kOk =
    "HTTP/1.1 200 OK\r\nDate: Tue, 15 Jun 2027 10:20:30 GMT\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
// A length of 0 tells the client that the answer ends with the headers.
const char* const kUnavailable =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

class WebGet : public ::testing::Test {
 protected:
  eng::Engine engine;
  Web& web = engine.subsystem<Web>();

  // Frames until the answer comes (or `limit` seconds of real time); counts the frames run.
  std::optional<WebResult> fetch(const std::string& url, double limit = 6, int* frames = nullptr) {
    std::optional<WebResult> got;
    bool inside = true;
    // inside is true only while get itself runs, so a callback made from within the call fails the
    // test; callers may count on the answer coming later.
    web.get(url, [&](const WebResult& r) {
      EXPECT_FALSE(inside) << "answered inside the call";
      got = r;
    });
    inside = false;
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    int n = 0;
    while (!got && Clock::now() < end) {
      engine.runFrames(1);
      ++n;
      // Keeps the loop from spinning while leaving frames frequent enough to count.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (frames) *frames = n;
    return got;
  }
};

TEST_F(WebGet, AnswersAndFailuresAsTheCallerSeesThem) {
  nettest::LocalServer ok(kOk), unavailable(kUnavailable);
  struct Case {
    const char* what;
    std::string url;
    WebResult::Kind kind;
    long status;
    // A 503 counts as connected: the server answered, though the request failed.
    bool connected;
  } cases[] = {
      {"200", ok.url(), WebResult::Kind::Success, 200, true},
      {"503", unavailable.url(), WebResult::Kind::ProtocolError, 503, true},
      {"refused", "http://127.0.0.1:" + std::to_string(nettest::LocalServer::closedPort()) + "/",
       WebResult::Kind::ConnectionError, 0, false},
      {"none", "none", WebResult::Kind::ConnectionError, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<WebResult> r = fetch(c.url);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->result, c.kind);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->connected(), c.connected);
    // The error text is empty exactly on success, so a 503 must carry one too.
    EXPECT_EQ(r->error.empty(), c.kind == WebResult::Kind::Success) << r->error;
  }
  EXPECT_EQ(web.pending(), 0);
}

TEST_F(WebGet, TheDateHeaderIsReadAsAnInstant) {
  nettest::LocalServer ok(kOk);
  std::optional<WebResult> r = fetch(ok.url());
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->date, std::time_t(1813054830));  // 2027-06-15 10:20:30 UTC
  // A date that cannot be read gives 0 rather than an error.
  EXPECT_EQ(Web::ParseHttpDate("not a date"), 0);
}

TEST_F(WebGet, ASilentServerFailsWithinTheTimeoutWhileFramesKeepComing) {
  nettest::LocalServer silent("");
  const auto start = Clock::now();
  int frames = 0;
  // The limit of 8 seconds lies beyond the 6 allowed below, so the wait must be ended by Web's own
  // timeout.
  std::optional<WebResult> r = fetch(silent.url(), 8, &frames);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->result, WebResult::Kind::ConnectionError);
  EXPECT_GE(took, 3.5);
  EXPECT_LT(took, 6.0);
  // A get that blocked the frame would leave the count at a handful; 100 in 3.5 seconds is only
  // about one frame every 35 ms, which a slow machine can manage.
  EXPECT_GT(frames, 100) << "frames went on while it waited";
}

TEST_F(WebGet, AQuitAbortsWaitingRequestsAtOnceAndDropsTheirAnswers) {
  nettest::LocalServer silent("");
  int answers = 0;
  for (int i = 0; i < 3; ++i) web.get(silent.url(), [&](const WebResult&) { ++answers; });
  // Gives the transfers time to get under way, so the shutdown meets requests that are waiting on
  // the server.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = Clock::now();
  web.shutdown();
  // The transfers look at the quit flag every 50 ms; the bound leaves room for a loaded machine.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.5);
  EXPECT_EQ(web.pending(), 0);
  // Frames after the shutdown would deliver any answer still queued, so the count of 0 shows they
  // were dropped.
  engine.runFrames(2);
  EXPECT_EQ(answers, 0);
}

}  // namespace
