// The preference store: values, flushes, bad stored data, damaged files and unwritable places.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;
using eng::PrefStore;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A second, independent connection: what another process would find in the file right now.
struct Raw {
  sqlite3* db = nullptr;
  explicit Raw(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~Raw() { sqlite3_close(db); }
  void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  std::string one(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return "<error>";
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  }
};

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs of other checkouts on this machine (one temp folder) apart.
    dir = fs::path(::testing::TempDir()) / ("prefs_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("prefs.db.corrupt-") == 0) out.push_back(e.path().string());
    return out;
  }
  fs::path dir;
  std::string path;
};

TEST_F(PrefStoreTest, AbsentKeysReadAsDefaultsAndSetsAreVisibleAtOnce) {
  auto s = PrefStore::open(path);
  ASSERT_TRUE(s->persistent());
  EXPECT_FALSE(s->hasKey("Dollars"));
  EXPECT_EQ(s->getInt("Dollars"), 0);
  EXPECT_EQ(s->getFloat("Operator_Exp"), 0.0f);
  EXPECT_EQ(s->getString("Inventory"), "");
  EXPECT_EQ(s->getInt("Dollars", 500), 500);

  s->setInt("Dollars", 500);
  s->setFloat("Operator_Exp", 0.25f);
  s->setString("Inventory", "3,12,");
  EXPECT_TRUE(s->hasKey("Dollars"));
  EXPECT_EQ(s->getInt("Dollars"), 500);
  EXPECT_EQ(s->getFloat("Operator_Exp"), 0.25f);
  EXPECT_EQ(s->getString("Inventory"), "3,12,");
  // Keys are compared exactly.
  EXPECT_FALSE(s->hasKey("dollars"));

  s->deleteKey("Dollars");
  EXPECT_FALSE(s->hasKey("Dollars"));
  EXPECT_EQ(s->getInt("Dollars"), 0);
}

TEST_F(PrefStoreTest, FlushWritesOnlyWhatChangedSinceTheLastFlushAndDeletesStick) {
  auto s = PrefStore::open(path);
  s->setInt("Wave", 3);
  s->setString("Player_Equipped_Weapons", "5,9,");
  s->setFloat("SCAR-L_Exp", 0.5f);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(s->pendingCount(), 0u);

  Raw raw(path);
  EXPECT_EQ(raw.one("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.one("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
            "value NOT NULL)");
  EXPECT_EQ(raw.one("SELECT type || ':' || typeof(value) || ':' || value FROM prefs WHERE key = 'Wave'"), "int:integer:3");
  EXPECT_EQ(raw.one("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'SCAR-L_Exp'"), "float:real");
  EXPECT_EQ(raw.one("SELECT type || ':' || value FROM prefs WHERE key = 'Player_Equipped_Weapons'"), "string:5,9,");

  // Not flushed yet: another reader still sees the old state.
  s->setInt("Wave", 4);
  s->deleteKey("Player_Equipped_Weapons");
  EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'Wave'"), "3");
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'Wave'"), "4");
  EXPECT_EQ(raw.one("SELECT count(*) FROM prefs WHERE key = 'Player_Equipped_Weapons'"), "0");

  s.reset();
  auto again = PrefStore::open(path);
  EXPECT_EQ(again->getInt("Wave"), 4);
  EXPECT_FALSE(again->hasKey("Player_Equipped_Weapons"));
  EXPECT_EQ(again->getFloat("SCAR-L_Exp"), 0.5f);

  again->deleteAll();
  again->setInt("Dollars", 1);
  ASSERT_TRUE(again->flush());
  EXPECT_EQ(raw.one("SELECT group_concat(key) FROM prefs"), "Dollars");
}

TEST_F(PrefStoreTest, EmptyStringsAndEdgeValuesSurviveTheFile) {
  {
    auto s = PrefStore::open(path);
    s->setString("Inventory", "");
    s->setInt("Min", std::numeric_limits<int>::min());
    s->setInt("Max", std::numeric_limits<int>::max());
    s->setFloat("Tiny", 1e-30f);
    s->setFloat("Inf", std::numeric_limits<float>::infinity());
    eng::log::Capture log;
    s->setFloat("Tiny", std::numeric_limits<float>::quiet_NaN());  // refused, the old value stays
    EXPECT_EQ(log.countErrors(), 1);
    ASSERT_TRUE(s->flush());
  }
  auto s = PrefStore::open(path);
  EXPECT_TRUE(s->hasKey("Inventory"));
  EXPECT_EQ(s->getString("Inventory", "fallback"), "");
  EXPECT_EQ(s->getInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(s->getInt("Max"), std::numeric_limits<int>::max());
  EXPECT_EQ(s->getFloat("Tiny"), 1e-30f);
  EXPECT_EQ(s->getFloat("Inf"), std::numeric_limits<float>::infinity());
}

TEST_F(PrefStoreTest, KeysAndValuesNeverChangeWhatTheSqlDoes) {
  const std::vector<std::string> nasty = {
      "'); DROP TABLE prefs; --", "\" OR 1=1 --", "Robert'); DELETE FROM prefs WHERE ('1'='1",
      std::string("nul\0inside", 10), "%_*?[]", "x'||(SELECT sql FROM sqlite_master)||'"};
  {
    auto s = PrefStore::open(path);
    s->setInt("Dollars", 500);
    for (size_t i = 0; i < nasty.size(); ++i) {
      s->setString(nasty[i], nasty[(i + 1) % nasty.size()]);
      s->setString("v" + std::to_string(i), nasty[i]);
    }
    ASSERT_TRUE(s->flush());
    s->deleteKey(nasty[0]);
    ASSERT_TRUE(s->flush());
  }
  auto s = PrefStore::open(path);
  EXPECT_EQ(s->getInt("Dollars"), 500);
  EXPECT_EQ(s->size(), 1 + 2 * nasty.size() - 1);
  EXPECT_FALSE(s->hasKey(nasty[0]));
  for (size_t i = 1; i < nasty.size(); ++i) EXPECT_EQ(s->getString(nasty[i]), nasty[(i + 1) % nasty.size()]);
  for (size_t i = 0; i < nasty.size(); ++i) EXPECT_EQ(s->getString("v" + std::to_string(i)), nasty[i]);
}

TEST_F(PrefStoreTest, WrongTypeAndDamagedValuesReadAsDefaultsWithOneErrorPerKey) {
  {
    auto s = PrefStore::open(path);
    s->setString("Dollars", "lots");
    s->setInt("Inventory", 7);
    s->setFloat("Wave", 2.5f);
    s->flush();
  }
  {
    Raw raw(path);
    raw.exec("INSERT INTO prefs VALUES ('Samples', 'int', 'twelve'), ('Operator_Exp', 'float', 'half'), "
             "('Outfit', 'string', 42), ('Operator_Level', 'int', 1099511627776), ('Control_Scheme', 'int', 1.5)");
  }
  auto s = PrefStore::open(path);
  ASSERT_TRUE(s->persistent());

  struct Case {
    const char* key;
    enum { Int, Float, String } read;
  } cases[] = {{"Dollars", Case::Int},        {"Inventory", Case::String},     {"Wave", Case::Int},
               {"Samples", Case::Int},        {"Operator_Exp", Case::Float},   {"Outfit", Case::String},
               {"Operator_Level", Case::Int}, {"Control_Scheme", Case::Int},   {"Wave", Case::String}};
  eng::log::Capture log;
  for (const Case& c : cases) {
    for (int round = 0; round < 3; ++round) {
      switch (c.read) {
        case Case::Int: EXPECT_EQ(s->getInt(c.key, -1), -1) << c.key; break;
        case Case::Float: EXPECT_EQ(s->getFloat(c.key, -1.0f), -1.0f) << c.key; break;
        case Case::String: EXPECT_EQ(s->getString(c.key, "d"), "d") << c.key; break;
      }
    }
  }
  // Once per key, however often and however it is read ("Wave" is read two ways).
  EXPECT_EQ(log.countErrors(), 8);
  // The right type still reads.
  EXPECT_EQ(s->getString("Dollars"), "lots");
  EXPECT_EQ(s->getFloat("Wave"), 2.5f);

  // Damaged rows stay as they are until the game writes the key again.
  s->flush();
  EXPECT_EQ(Raw(path).one("SELECT value FROM prefs WHERE key = 'Samples'"), "twelve");
  s->setInt("Samples", 3);
  EXPECT_EQ(s->getInt("Samples"), 3);
  s->setString("Samples", "x");
  log.clear();
  EXPECT_EQ(s->getInt("Samples"), 0);
  EXPECT_EQ(log.countErrors(), 1);  // rewriting the key makes a new mismatch worth a line again
}

// Each case damages the file in another way; each must be moved aside and replaced by a fresh store.
TEST_F(PrefStoreTest, CorruptFilesAreMovedAsideAndPlayStartsFresh) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
  } cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, 'Z'); }},
      {"damaged pages",
       [](const std::string& p) {
         {
           auto s = PrefStore::open(p);
           for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
           s->flush();
         }
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         for (int page = 1; page < 8; ++page) {
           f.seekp(page * 4096 + 16);
           f << std::string(200, '\xEE');
         }
       }},
      {"a prefs table of another shape",
       [](const std::string& p) {
         Raw raw(p);
         raw.exec("CREATE TABLE prefs(name TEXT, amount INTEGER)");
         raw.exec("INSERT INTO prefs VALUES ('Dollars', 5)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& f : asideFiles()) fs::remove(f);
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    c.damage(path);
    std::string before = slurp(path);

    eng::log::Capture log;
    auto s = PrefStore::open(path);
    ASSERT_TRUE(s->persistent());
    EXPECT_EQ(s->size(), 0u);
    ASSERT_EQ(log.countErrors(), 1);
    EXPECT_NE(log.lines()[0].text.find("moved it to " + path + ".corrupt-"), std::string::npos) << log.lines()[0].text;

    // The damaged file is kept, byte for byte, under a timestamped name.
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(slurp(aside[0]) == before) << "the damaged file changed on its way aside";
    EXPECT_EQ(aside[0].size(), path.size() + std::string(".corrupt-YYYYmmdd-HHMMSS").size());

    s->setInt("Dollars", 500);
    ASSERT_TRUE(s->flush());
    s.reset();
    EXPECT_EQ(PrefStore::open(path)->getInt("Dollars"), 500);
  }
}

TEST_F(PrefStoreTest, AnUnwritablePlaceKeepsProgressInMemory) {
  std::string notADir = (dir / "file").string();
  std::ofstream(notADir) << "x";
  eng::log::Capture log;
  auto s = PrefStore::open(notADir + "/prefs.db");
  EXPECT_FALSE(s->persistent());
  ASSERT_EQ(log.countErrors(), 1);
  EXPECT_NE(log.lines()[0].text.find("kept in memory"), std::string::npos);
  s->setInt("Dollars", 9);
  EXPECT_EQ(s->getInt("Dollars"), 9);
  EXPECT_TRUE(s->flush());
}

TEST_F(PrefStoreTest, AReadOnlyFolderKeepsWhatWasSavedReadableInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  {
    auto s = PrefStore::open(path);
    s->setInt("Dollars", 700);
  }
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(path, fs::perms::owner_read);
  eng::log::Capture log;
  auto s = PrefStore::open(path);
  EXPECT_FALSE(s->persistent());
  EXPECT_EQ(log.countErrors(), 1);
  EXPECT_EQ(s->getInt("Dollars"), 700);
  s->setInt("Dollars", 1);
  EXPECT_TRUE(s->flush());
}

TEST_F(PrefStoreTest, AnUnreadableFileIsMovedAside) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  {
    auto s = PrefStore::open(path);
    s->setInt("Dollars", 700);
  }
  fs::permissions(path, fs::perms::none);
  eng::log::Capture log;
  auto s = PrefStore::open(path);
  EXPECT_TRUE(s->persistent());
  EXPECT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(log.countErrors(), 1);
}

TEST(Prefs, StaticCallsWorkOnAMemoryStoreUntilOneIsInstalled) {
  eng::Prefs::reset();
  EXPECT_FALSE(eng::Prefs::store().persistent());
  EXPECT_EQ(eng::Prefs::GetInt("Dollars", 500), 500);
  eng::Prefs::SetInt("Dollars", 12);
  EXPECT_EQ(eng::Prefs::GetInt("Dollars"), 12);
  EXPECT_TRUE(eng::Prefs::Save());
  eng::Prefs::reset();
  EXPECT_FALSE(eng::Prefs::HasKey("Dollars"));
}

TEST(Prefs, ShutdownSaveWritesBackProgressBeforeTheFlush) {
  std::string path = ::testing::TempDir() + "/prefs_shutdown.db";
  fs::remove(path);
  eng::Prefs::install(PrefStore::open(path));
  int dollars = 750;  // a balance a behaviour keeps in memory
  int id = eng::Prefs::addWriteBackHandler([&] { eng::Prefs::SetInt("Dollars", dollars); });
  ASSERT_TRUE(eng::Prefs::SaveForShutdown());
  EXPECT_EQ(Raw(path).one("SELECT value FROM prefs WHERE key = 'Dollars'"), "750");

  eng::Prefs::removeWriteBackHandler(id);
  dollars = 1;
  eng::Prefs::SaveForShutdown();
  EXPECT_EQ(Raw(path).one("SELECT value FROM prefs WHERE key = 'Dollars'"), "750");
  eng::Prefs::reset();
}

// ---- damage found late, damaged rows, one session per file ----

namespace saves {

// A store file written the way the game writes it, with a few balances.
void writeStore(const std::string& path, const std::vector<std::string>& rows) {
  Raw raw(path);
  raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)");
  for (const std::string& r : rows) raw.exec("INSERT INTO prefs VALUES " + r);
}

// The bytes of the file with one occurrence of `from` at or after `offset` changed to `to`.
void patchFile(const std::string& path, size_t offset, const std::string& from, const std::string& to) {
  std::string bytes = slurp(path);
  size_t at = bytes.find(from, offset);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, to.size(), to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace saves

// quick_check passes such a file; every write of "Dollars" would then miss its row.
TEST_F(PrefStoreTest, AnIndexOutOfStepWithItsTableIsFoundOnOpening) {
  saves::writeStore(path, {"('Dollars', 'int', 900)", "('Samples', 'int', 4)", "('Wave', 'int', 7)"});
  // Page 3 holds the key index: its copy of the key no longer names the table's row.
  saves::patchFile(path, 2 * 4096, "Dollars", "Dollarz");
  ASSERT_EQ(Raw(path).one("PRAGMA quick_check"), "ok");

  eng::log::Capture log;
  auto s = PrefStore::open(path);
  ASSERT_TRUE(s->persistent());
  EXPECT_EQ(s->size(), 0u);
  ASSERT_EQ(log.countErrors(), 1);
  EXPECT_NE(log.lines()[0].text.find("missing from index"), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(asideFiles().size(), 1u);
}

// The file goes bad under a running game: the next flush moves it aside and writes everything the
// session holds (what was read at the start and what changed since) to a fresh file at once.
TEST_F(PrefStoreTest, DamageFoundByAWriteStartsAFreshFileWithTheSessionsValues) {
  saves::writeStore(path, {"('Dollars', 'int', 900)", "('Inventory', 'string', '3,12,')", "('Operator_Exp', 'float', 0.25)"});
  auto s = PrefStore::open(path);
  ASSERT_TRUE(s->persistent());
  s->setInt("Wave", 8);
  {
    // Another writer changes the file (so the game's cached pages are stale), then its pages rot.
    Raw raw(path);
    raw.exec("INSERT INTO prefs VALUES ('Other', 'int', 1)");
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::string bytes = slurp(path);
  ASSERT_GE(bytes.size(), 3 * 4096u);
  for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = '\xEE';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  eng::log::Capture log;
  EXPECT_TRUE(s->flush());
  ASSERT_EQ(log.countErrors(), 1);
  EXPECT_NE(log.lines()[0].text.find("found damaged while saving"), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(s->pendingCount(), 0u);

  Raw fresh(path);
  EXPECT_EQ(fresh.one("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(fresh.one("SELECT value FROM prefs WHERE key = 'Dollars'"), "900");
  EXPECT_EQ(fresh.one("SELECT value FROM prefs WHERE key = 'Inventory'"), "3,12,");
  EXPECT_EQ(fresh.one("SELECT value FROM prefs WHERE key = 'Operator_Exp'"), "0.25");
  EXPECT_EQ(fresh.one("SELECT value FROM prefs WHERE key = 'Wave'"), "8");
  // Later saves go on into the fresh file.
  s->setInt("Dollars", 950);
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(fresh.one("SELECT value FROM prefs WHERE key = 'Dollars'"), "950");
}

// A number the sqlite3 shell stored as text reads as that number; a value that is no number of its
// type is logged with the value, copied to prefs_damaged, and reads as the caller's default.
TEST_F(PrefStoreTest, NumbersAsTextReadAndDamagedRowsAreLoggedAndKeptAside) {
  saves::writeStore(path, {"('Dollars', 'int', '12abc')", "('Samples', 'int', '7')", "('Wave', 'int', ' -3 ')",
                           "('Operator_Level', 'int', '99999999999')", "('Operator_Exp', 'float', '0.5')",
                           "('SCAR-L_Exp', 'float', 'half')", "('Control_Scheme', 'int', '')"});
  eng::log::Capture log;
  auto s = PrefStore::open(path);
  ASSERT_TRUE(s->persistent());
  struct Case {
    const char* key;
    bool isInt;
    double value;       // what reads (the default -1 when damaged)
    const char* logged;  // the damaged value in the log line, or null
  } cases[] = {{"Dollars", true, -1, "'12abc'"},      {"Samples", true, 7, nullptr},
               {"Wave", true, -3, nullptr},            {"Operator_Level", true, -1, "'99999999999'"},
               {"Operator_Exp", false, 0.5, nullptr},  {"SCAR-L_Exp", false, -1, "'half'"},
               {"Control_Scheme", true, -1, "''"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.clear();
    if (c.isInt)
      EXPECT_EQ(s->getInt(c.key, -1), static_cast<int>(c.value));
    else
      EXPECT_EQ(s->getFloat(c.key, -1), static_cast<float>(c.value));
    if (!c.logged) {
      EXPECT_EQ(log.countErrors(), 0);
      continue;
    }
    ASSERT_EQ(log.countErrors(), 1);
    EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("prefs_damaged"), std::string::npos) << log.lines()[0].text;
  }
  // The damaged rows are kept aside before the game writes its own values over them.
  s->setInt("Dollars", 500);
  ASSERT_TRUE(s->flush());
  s.reset();
  Raw raw(path);
  EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'Dollars'"), "500");
  EXPECT_EQ(raw.one("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM prefs_damaged ORDER BY key)"),
            "Control_Scheme= Dollars=12abc Operator_Level=99999999999 SCAR-L_Exp=half");
  // Opening again copies nothing twice.
  PrefStore::open(path);
  EXPECT_EQ(raw.one("SELECT count(*) FROM prefs_damaged"), "4");
}

// Found by the fuzzer: a damaged version byte in the header makes SQLite open the file for reading
// only, though the file can be written. Every session would then play in memory and lose its
// progress; the file goes aside and what it holds is carried into a fresh one.
TEST_F(PrefStoreTest, AHeaderThatSaysReadOnlyIsMovedAsideWithItsValuesCarried) {
  {
    auto s = PrefStore::open(path);
    s->setInt("Dollars", 812);
    s->setString("Inventory", "3,12,");
  }
  std::string bytes = slurp(path);
  bytes[18] = 3;  // the write version: a format newer than any SQLite that could write it
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  eng::log::Capture log;
  auto s = PrefStore::open(path);
  ASSERT_TRUE(s->persistent());
  EXPECT_EQ(log.countErrors(), 1);
  ASSERT_FALSE(asideFiles().empty()) << "kept aside (with its write-ahead log, if it had one)";
  EXPECT_EQ(s->getInt("Dollars"), 812);
  EXPECT_EQ(s->getString("Inventory"), "3,12,");
  EXPECT_EQ(Raw(path).one("SELECT value FROM prefs WHERE key = 'Dollars'"), "812") << "written to the fresh file at once";
  s->setInt("Dollars", 900);
  EXPECT_TRUE(s->flush());
}

TEST_F(PrefStoreTest, OneSessionPerFileUntilItClosesOrItsProcessDies) {
  auto first = PrefStore::open(path);
  first->setInt("Dollars", 700);
  ASSERT_TRUE(first->flush());

  eng::log::Capture log;
  auto second = PrefStore::open(path);
  EXPECT_TRUE(second->inUseElsewhere());
  EXPECT_FALSE(second->persistent());
  EXPECT_FALSE(second->hasKey("Dollars")) << "a held save is not read";
  EXPECT_EQ(log.countErrors(), 1);
  second->setInt("Dollars", 1);
  second.reset();
  first.reset();
  EXPECT_EQ(Raw(path).one("SELECT value FROM prefs WHERE key = 'Dollars'"), "700");

  // A holder that is killed lets go: the lock is the OS's, not a file left behind.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::log::setEcho(false);
    auto held = PrefStore::open(path);
    char c = held->inUseElsewhere() ? 'n' : 'y';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_TRUE(PrefStore::open(path)->inUseElsewhere());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  auto after = PrefStore::open(path);
  EXPECT_FALSE(after->inUseElsewhere());
  EXPECT_EQ(after->getInt("Dollars"), 700);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
