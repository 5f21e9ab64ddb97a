// A committed flush survives the process being killed at any moment: a writer child flushes in a
// loop and reports each finished flush through a pipe; it is killed at random moments, and every
// flush it reported must be in the file, whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace {

constexpr int kSlots = 10;

// Flush n writes "counter" = n, a new key "k<n>", slot n % 10 = n and a string; all in one flush.
[[noreturn]] void writer(const std::string& path, int fd) {
  eng::log::setEcho(false);
  auto s = eng::PrefStore::open(path);
  for (int n = s->getInt("counter") + 1;; ++n) {
    s->setInt("counter", n);
    s->setInt("k" + std::to_string(n), n);
    s->setFloat("slot" + std::to_string(n % kSlots), static_cast<float>(n));
    s->setString("last", "flush " + std::to_string(n));
    if (!s->flush()) _exit(3);
    std::string line = std::to_string(n) + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
  }
}

// Reads whole lines from the pipe until the deadline (or forever once the child is dead).
int readReported(int fd, int last, std::string& partial, std::chrono::steady_clock::time_point until) {
  char buf[4096];
  while (true) {
    int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
    if (wait < 0) wait = 0;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) return last;
    ssize_t got = read(fd, buf, sizeof buf);
    if (got <= 0) return last;
    partial.append(buf, static_cast<size_t>(got));
    size_t nl;
    while ((nl = partial.find('\n')) != std::string::npos) {
      last = std::stoi(partial.substr(0, nl));
      partial.erase(0, nl + 1);
    }
  }
}

TEST(PrefStoreCrash, EveryReportedFlushSurvivesAKill) {
  // Named after the process: test runs of other checkouts on this machine share the temp folder.
  std::string path = ::testing::TempDir() + "/prefs_crash_" + std::to_string(getpid()) + ".db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);

  std::mt19937 rng(20240611);
  int reported = 0;
  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(path, fds[1]);
    }
    close(fds[1]);
    std::string partial;
    auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(5 + rng() % 120);
    reported = readReported(fds[0], reported, partial, killAt);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    // Lines written before the kill are still in the pipe.
    reported = readReported(fds[0], reported, partial, std::chrono::steady_clock::now() + std::chrono::seconds(1));
    close(fds[0]);

    eng::log::Capture log;
    auto s = eng::PrefStore::open(path);
    ASSERT_TRUE(s->persistent());
    EXPECT_EQ(log.countErrors(), 0);
    int counter = s->getInt("counter");
    // A flush may have committed just before the kill without being reported yet.
    ASSERT_GE(counter, reported) << "round " << round;
    for (int n = 1; n <= counter; ++n) ASSERT_EQ(s->getInt("k" + std::to_string(n), -1), n) << "round " << round;
    ASSERT_FALSE(s->hasKey("k" + std::to_string(counter + 1)));
    for (int slot = 0; slot < kSlots; ++slot) {
      int newest = counter - ((counter - slot) % kSlots + kSlots) % kSlots;
      if (newest >= 1) {
        EXPECT_EQ(s->getFloat("slot" + std::to_string(slot)), static_cast<float>(newest));
      }
    }
    EXPECT_EQ(s->getString("last"), counter ? "flush " + std::to_string(counter) : "");
    reported = counter;
  }
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + suffix);
  EXPECT_GT(reported, 12) << "the writer hardly flushed; the test proved little";
}

}  // namespace
