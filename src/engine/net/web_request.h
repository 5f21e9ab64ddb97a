#pragma once
// Web GET off the main thread: each request runs on a worker thread through libcurl (4 s timeout,
// redirects followed) and its result reaches the main thread at a frame boundary, never inside the
// call that sent it. No frame waits for the network. When the subsystem goes (the game quits), open
// requests abort within a tenth of a second and their threads are joined.
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace eng::net {

struct WebResult {
  enum class Kind { Success, ConnectionError, ProtocolError };
  Kind result = Kind::ConnectionError;
  long status = 0;         // HTTP status (0 with no answer)
  std::string error;       // the error text ("" on success)
  std::time_t date = 0;    // the answer's Date header as an instant (0 when absent or unreadable)
  bool connected() const { return result != Kind::ConnectionError; }
};

class Web : public Subsystem {
 public:
  static constexpr long kTimeoutMs = 4000;
  static constexpr long kConnectTimeoutMs = 4000;

  Web();
  ~Web() override;

  // Sends a GET; `done` runs on the main thread at a frame boundary. The URL "none" fails at once
  // (delivered at the next boundary) with a connection error.
  void get(const std::string& url, std::function<void(const WebResult&)> done);
  // Requests whose answer has not been delivered yet.
  int pending() const;
  // Of those, the ones still waiting for the network (a test waits for none before its next frame,
  // so game time does not run on while a thread talks to a local server).
  int running() const;
  // Aborts every request and joins the threads (the destructor does it too).
  void shutdown();

  void endOfFrame() override { deliver(); }
  void deliver();

  // Parses an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); 0 when it cannot.
  static std::time_t ParseHttpDate(const std::string& text);

 private:
  struct Job;
  void run(std::shared_ptr<Job> job);

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Job>> jobs_;
  std::atomic<bool> abort_{false};
};

}  // namespace eng::net
