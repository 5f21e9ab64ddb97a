// The store the game runs on: opened from --store, flushed with the progress held in memory when
// the game quits or goes to the background, and left readable by the sqlite3 shell.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/frontend.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "game/core/PrefKeys.h"

namespace {

std::string query(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::string out = "<none>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
      sqlite3_column_text(st, 0))
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

TEST(StoreFrontend, QuitAndBackgroundWriteBackThenFlush) {
  std::string path = ::testing::TempDir() + "/frontend_store.db";
  for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  app::Options options;
  options.store = path;
  app::Frontend fe;
  fe.options = &options;
  app::installStore(fe);
  ASSERT_TRUE(eng::Prefs::store().persistent());

  // Dollars earned from damage wait in memory; the write-back puts them in the store first.
  int dollars = 620;
  int id = eng::Prefs::addWriteBackHandler([&] { eng::Prefs::SetInt(game::PrefKeys::Dollars, dollars); });
  eng::Prefs::SetInt(game::PrefKeys::Wave, 3);  // written, not yet flushed
  EXPECT_EQ(query(path, "SELECT count(*) FROM prefs"), "0");

  eng::Application::notifyBackground();
  EXPECT_EQ(query(path, "SELECT value FROM prefs WHERE key = 'Dollars'"), "620");
  EXPECT_EQ(query(path, "SELECT value FROM prefs WHERE key = 'Wave'"), "3");

  dollars = 655;
  eng::Application::notifyQuit();
  EXPECT_EQ(query(path, "SELECT value FROM prefs WHERE key = 'Dollars'"), "655");

  eng::Prefs::removeWriteBackHandler(id);
  for (auto& f : fe.onExit) f();
  eng::Application::resetQuit();
  eng::Prefs::reset();
}

TEST(StoreFrontend, AHeadlessRunLeavesAStoreTheShellCanRead) {
  std::string path = ::testing::TempDir() + "/frontend_run.db";
  for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  std::string cmd = std::string(NF_BINARY_DIR) + "/nightfall --headless --store " + path +
                    " --scene Base_v1 --seconds 3 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(query(path, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'"), "1");
  EXPECT_EQ(query(path, "PRAGMA journal_mode"), "wal");
  // Every key has one of the three types and a value of that type.
  EXPECT_EQ(query(path, "SELECT count(*) FROM prefs WHERE NOT ((type = 'int' AND typeof(value) = 'integer') OR "
                        "(type = 'float' AND typeof(value) = 'real') OR (type = 'string' AND typeof(value) = 'text'))"),
            "0");
  // Everything was flushed at quit: the write-ahead log is folded back into the file.
  EXPECT_FALSE(std::filesystem::exists(path + "-wal") && std::filesystem::file_size(path + "-wal") > 0);
}

}  // namespace
