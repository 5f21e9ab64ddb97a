// Another program holding the save's write lock (the sqlite3 shell inside a transaction, a backup
// tool) never stalls a frame: flushes give way at once and are tried again on later frames, and the
// flush when the game closes waits a bounded time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "store_file.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// A child process that holds the write lock for `hold` and then lets go. Returns once it holds it.
pid_t holdWriteLock(const std::string& path, std::chrono::milliseconds hold) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    char c = ok ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    std::this_thread::sleep_for(hold);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(ok ? 0 : 4);
  }
  char c = 0;
  if (read(ready[0], &c, 1) != 1 || c != 'y') child = -1;
  close(ready[0]);
  close(ready[1]);
  return child;
}

class StoreLock : public ::testing::Test {
 protected:
  void SetUp() override {
    path = ::testing::TempDir() + "/prefs_lock_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
    for (const char* s : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + s);
    eng::log::setEcho(false);
  }
  void TearDown() override {
    for (const char* s : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + s);
  }
  std::string path;
};

TEST_F(StoreLock, FramesKeepTheirPaceWhileAnotherProgramHoldsTheLockForFiveSeconds) {
  auto s = eng::PrefStore::open(path);
  s->setInt("Dollars", 500);
  ASSERT_TRUE(s->flush());
  pid_t other = holdWriteLock(path, std::chrono::milliseconds(5000));
  ASSERT_GT(other, 0);

  // A frame every 1/60 s that saves, as a run of wave starts and pickups would; before, each such
  // frame waited out the 2 s busy timeout.
  double slowest = 0;
  int frames = 0, waited = 0;
  const auto end = Clock::now() + std::chrono::milliseconds(6500);
  while (Clock::now() < end) {
    auto t0 = Clock::now();
    s->setInt("Frame", ++frames);
    s->flush();
    s->retryIfDue();
    waited += s->waitingForLock();
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t0).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_LT(slowest, 0.5) << "a frame waited for the lock";
  EXPECT_GT(waited, 100) << "the lock was hardly met; the test proved little";
  EXPECT_FALSE(s->waitingForLock()) << "saved once the other program let go";
  EXPECT_EQ(storefile::value(path, "Frame"), std::to_string(frames));
}

TEST_F(StoreLock, WhatIsPendingAtExitIsWrittenWhenTheLockFreesInTime) {
  auto s = eng::PrefStore::open(path);
  pid_t other = holdWriteLock(path, std::chrono::milliseconds(800));
  ASSERT_GT(other, 0);
  s->setInt("Dollars", 640);
  EXPECT_FALSE(s->flush());
  EXPECT_TRUE(s->waitingForLock());
  auto t0 = Clock::now();
  s.reset();  // the exit flush waits up to kExitLockWaitMs
  const double waitedFor = std::chrono::duration<double>(Clock::now() - t0).count();
  waitpid(other, nullptr, 0);
  EXPECT_LT(waitedFor, eng::PrefStore::kExitLockWaitMs / 1000.0);
  EXPECT_EQ(storefile::value(path, "Dollars"), "640");
}

}  // namespace
