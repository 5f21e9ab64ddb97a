#include "engine/prefs/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kWipe = "DELETE FROM prefs";
constexpr const char* kSelect = "SELECT key, type, value FROM prefs";
// Rows found damaged are copied here before the game can write the key anew, so the player's number
// can still be recovered by hand. Each distinct row is kept once.
constexpr const char* kCreateDamaged =
    "CREATE TABLE IF NOT EXISTS prefs_damaged(key TEXT NOT NULL, type TEXT, value, UNIQUE(key, type, value))";
constexpr const char* kKeepDamaged =
    "INSERT OR IGNORE INTO prefs_damaged(key, type, value) SELECT key, type, value FROM prefs WHERE key = ?1";
// Longest piece of a damaged value that goes into a log line.
constexpr size_t kLoggedValueLength = 64;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Decimal text of an int, as a person typing into the sqlite3 shell would store it ("7", " -12 ").
std::optional<int> intFromText(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> floatFromText(std::string_view s) {
  std::string t(trimmed(s));
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return static_cast<float>(v);
}

bool isLocked(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// Runs one constant statement and hands back the first column of its first row, if any.
int execFirst(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && firstValue) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    *firstValue = t ? reinterpret_cast<const char*>(t) : "";
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool fileReadable(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char byte;
  bool ok = ::read(fd, &byte, 1) >= 0;
  ::close(fd);
  return ok;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the file (and its write-ahead log, which belongs to it) out of the way. A stale -wal left
// beside a fresh file would be replayed into it, so it goes too; the -shm index is rebuilt anyway.
bool moveAside(const std::string& path, std::string& aside) {
  std::string base = path + ".corrupt-" + timestamp();
  aside = base;
  for (int n = 2; fileExists(aside) && n < 100; ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return false;
  if (fileExists(path + "-wal")) {
    fs::rename(path + "-wal", aside + "-wal", ec);
    if (ec) fs::remove(path + "-wal", ec);
  }
  fs::remove(path + "-shm", ec);
  return true;
}

// A file: URI for the path, every byte outside the plain set escaped.
std::string fileUri(const std::string& path) {
  std::string out = "file:";
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

const char* toString(PrefStore::Type type) {
  switch (type) {
    case PrefStore::Type::Int: return "int";
    case PrefStore::Type::Float: return "float";
    case PrefStore::Type::String: return "string";
  }
  return "?";
}

std::unique_ptr<PrefStore> PrefStore::openInMemory() { return std::unique_ptr<PrefStore>(new PrefStore); }

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path) {
  std::unique_ptr<PrefStore> s(new PrefStore);
  s->path_ = path;
  if (path.empty()) return s;
  const std::string memoryNote = "; progress is kept in memory for this session";

  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);  // open() reports what fails
  if (fs::is_directory(p, ec)) {
    log::error("Preference store " + path + " is a folder, not a file" + memoryNote);
    return s;
  }
  if (!s->takeSessionLock(path)) {
    s->inUseElsewhere_ = true;
    log::error("Preference store " + path + " is in use by another copy of the game" + memoryNote);
    return s;
  }

  std::string why;
  OpenResult r = s->openFile(path, why);
  if (r == OpenResult::Ok) return s;
  s->closeDb();
  s->values_.clear();

  if (r == OpenResult::Corrupt || r == OpenResult::Unreadable) {
    std::string aside;
    if (!moveAside(path, aside)) {
      log::error("Preference store " + path + " could not be read (" + why + ") nor moved aside" + memoryNote);
      return s;
    }
    log::error("Preference store " + path + " could not be read (" + why + "); moved it to " + aside +
               " and started a fresh store");
    r = s->openFile(path, why);
    if (r == OpenResult::Ok) return s;
    s->closeDb();
    s->values_.clear();
    log::error("Preference store " + path + " could not be created (" + why + ")" + memoryNote);
    return s;
  }

  if (r == OpenResult::ReadOnlyHeader) {
    // Its own header says the file may only be read (a damaged version byte), though the file and
    // its folder can be written: kept as it is, every later session would play in memory and lose
    // its progress. What it still holds goes with the player into a fresh file.
    s->loadReadOnly(path);
    std::string aside;
    if (moveAside(path, aside) && s->openFile(path, why) == OpenResult::Ok) {
      log::error("Preference store " + path + " could not be written (" + why + "); moved it to " + aside +
                 " and carried its " + std::to_string(s->values_.size()) + " values to a fresh store");
      s->markAllDirty();
      s->flush();
      return s;
    }
    s->closeDb();
    log::error("Preference store " + path + " could not be written (" + why + ") nor moved aside" + memoryNote);
    return s;
  }
  if (r == OpenResult::Busy)
    log::error("Preference store " + path + " is in use by another program" + memoryNote);
  else
    log::error("Preference store " + path + " cannot be written (" + why + ")" + memoryNote);
  s->loadReadOnly(path);
  return s;
}

PrefStore::OpenResult PrefStore::openFile(const std::string& path, std::string& why) {
  auto classify = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_FORMAT:
      case SQLITE_ERROR:  // a prefs table of another shape
        return OpenResult::Corrupt;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return OpenResult::Busy;
      case SQLITE_CANTOPEN:
      case SQLITE_IOERR:
        if (fileExists(path) && fs::is_regular_file(path) && !fileReadable(path)) return OpenResult::Unreadable;
        return OpenResult::ReadOnly;
      default:
        return OpenResult::ReadOnly;
    }
  };

  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return classify(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Opening may wait for a moment; flushes set their own wait (none during play).
  sqlite3_busy_timeout(db_, 2000);

  // Look before writing anything, so a damaged file is moved aside exactly as it was found. The
  // first statement reads the header: a file that is not a database fails here. The full check (not
  // quick_check) also finds an index out of step with its table, which would send every write of
  // one key to another key's row; the file is a few KB, so it costs a millisecond.
  std::string check;
  if ((rc = execFirst(db_, "PRAGMA integrity_check", &check)) != SQLITE_OK) return classify(rc);
  if (check != "ok") {
    why = "damaged: " + check.substr(0, check.find('\n'));
    return OpenResult::Corrupt;
  }
  std::string tables;
  if ((rc = execFirst(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables)) !=
      SQLITE_OK)
    return classify(rc);
  if (tables != "0") {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelect, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return classify(rc);
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    const std::string folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path().string() : ".";
    if (::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0) {
      why = "its header says it may only be read";
      return OpenResult::ReadOnlyHeader;
    }
    return OpenResult::ReadOnly;
  }

  std::string mode;
  if ((rc = execFirst(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return classify(rc);
  if (mode != "wal") log::warn("Preference store " + path + " runs without a write-ahead log (journal mode " + mode + ")");
  // FULL: each committed flush is on the disk, not just in the system's cache, before flush() returns.
  if ((rc = execFirst(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return classify(rc);
  if ((rc = execFirst(db_, kCreateTable)) != SQLITE_OK) return classify(rc);
  if (!loadRows(why, rc)) return classify(rc);
  keepDamagedRows();
  if (!prepareStatements(why)) return classify(sqlite3_errcode(db_));
  return OpenResult::Ok;
}

bool PrefStore::takeSessionLock(const std::string& path) {
  int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // No lock file can be made where the folder is read-only; the store is read-only there anyway.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  lockFd_ = fd;
  return true;
}

void PrefStore::keepDamagedRows() {
  if (damagedRead_.empty()) return;
  sqlite3_stmt* st = nullptr;
  bool ok = execFirst(db_, kCreateDamaged) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, kKeepDamaged, -1, &st, nullptr) == SQLITE_OK;
  for (const std::string& key : damagedRead_) {
    if (!ok) break;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  damagedRead_.clear();
  damagedKept_ = ok;
  if (!ok) log::warn("Preference store " + path_ + ": damaged rows could not be copied to prefs_damaged (" +
                     sqlite3_errmsg(db_) + ")");
}

void PrefStore::loadReadOnly(const std::string& path) {
  if (!fileExists(path)) return;
  // A file in write-ahead-log mode cannot be opened read-only where its index file cannot be made;
  // "immutable" reads it as it lies on the disk.
  for (const std::string& name : {path, fileUri(path) + "?immutable=1"}) {
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      std::string why;
      int rc = 0;
      bool ok = loadRows(why, rc);
      closeDb();
      if (ok) return;
      values_.clear();
    }
    closeDb();
  }
}

bool PrefStore::loadRows(std::string& why, int& rc) {
  damagedRead_.clear();
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db_, kSelect, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      return t ? std::string(t, sqlite3_column_bytes(st, col)) : std::string();
    };
    std::string key = text(0), type = text(1);
    int kind = sqlite3_column_type(st, 2);
    Entry e;
    if (type == "int") {
      e.type = Type::Int;
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      std::optional<int> fromText = kind == SQLITE_TEXT ? intFromText(text(2)) : std::nullopt;
      if (kind == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        e.value = static_cast<int>(v);
      else if (fromText)
        e.value = *fromText;
      else
        e.damaged = true;
    } else if (type == "float") {
      e.type = Type::Float;
      std::optional<float> fromText = kind == SQLITE_TEXT ? floatFromText(text(2)) : std::nullopt;
      if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)
        e.value = static_cast<float>(sqlite3_column_double(st, 2));
      else if (fromText)
        e.value = *fromText;
      else
        e.damaged = true;
    } else {
      e.type = Type::String;
      if (type == "string" && kind == SQLITE_TEXT)
        e.value = text(2);
      else
        e.damaged = true;
    }
    if (e.damaged) {
      e.raw = text(2).substr(0, kLoggedValueLength);
      damagedRead_.push_back(key);
    }
    values_[key] = std::move(e);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  rc = SQLITE_OK;
  return true;
}

bool PrefStore::prepareStatements(std::string& why) {
  for (auto [sql, out] : {std::pair{kUpsert, &upsert_}, {kErase, &erase_}, {kWipe, &wipeAll_}}) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void PrefStore::closeDb() {
  for (sqlite3_stmt** st : {&upsert_, &erase_, &wipeAll_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

PrefStore::~PrefStore() {
  if (db_ && pendingCount() > 0) flush(exitWaitSpent_ ? 0 : kExitLockWaitMs);
  closeDb();
  // Only after the file is closed may another copy of the game take it.
  if (lockFd_ >= 0) ::close(lockFd_);
}

// ---- reads ----

bool PrefStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

std::optional<PrefStore::Type> PrefStore::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.type;
}

const PrefStore::Entry* PrefStore::readable(const std::string& key, Type wanted) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  const Entry& e = it->second;
  if (!e.damaged && e.type == wanted) return &e;
  if (reported_.insert(key).second) {
    if (e.damaged)
      log::error("Preference " + quoted(key) + " holds a damaged " + toString(e.type) + " value '" + e.raw + "'" +
                 (damagedKept_ ? " (a copy is kept in prefs_damaged)" : "") + "; reading the default");
    else
      log::error("Preference " + quoted(key) + " holds a " + toString(e.type) + ", not a " + toString(wanted) +
                 "; reading the default");
  }
  return nullptr;
}

int PrefStore::getInt(const std::string& key, int fallback) const {
  const Entry* e = readable(key, Type::Int);
  return e ? std::get<int>(e->value) : fallback;
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
  const Entry* e = readable(key, Type::Float);
  return e ? std::get<float>(e->value) : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
  const Entry* e = readable(key, Type::String);
  return e ? std::get<std::string>(e->value) : fallback;
}

// ---- writes ----

void PrefStore::markAllDirty() {
  dirty_.clear();
  for (const auto& [key, e] : values_)
    if (!e.damaged) dirty_.insert(key);
  wipe_ = false;
}

void PrefStore::markDirty(const std::string& key) {
  reported_.erase(key);
  if (db_) dirty_.insert(key);
}

void PrefStore::setInt(const std::string& key, int value) {
  values_[key] = Entry{Type::Int, value, false, {}};
  markDirty(key);
}

void PrefStore::setFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    log::error("Preference " + quoted(key) + " was given NaN; keeping its previous value");
    return;
  }
  values_[key] = Entry{Type::Float, value, false, {}};
  markDirty(key);
}

void PrefStore::setString(const std::string& key, const std::string& value) {
  values_[key] = Entry{Type::String, value, false, {}};
  markDirty(key);
}

void PrefStore::deleteKey(const std::string& key) {
  if (values_.erase(key) > 0) markDirty(key);
}

void PrefStore::deleteAll() {
  values_.clear();
  dirty_.clear();
  reported_.clear();
  if (db_) wipe_ = true;
}

bool PrefStore::flush(int lockWaitMs) {
  if (!db_ || pendingCount() == 0) {
    lockedSince_ = -1;
    return true;
  }
  lastTry_ = steadySeconds();
  sqlite3_busy_timeout(db_, lockWaitMs);
  std::string why;
  switch (writePending(why)) {
    case WriteResult::Ok:
      if (lockedSince_ >= 0) log::info("Preference store " + path_ + " saved once the other program let go");
      lockedSince_ = -1;
      return true;
    case WriteResult::Locked:
      if (lockedSince_ < 0) {
        lockedSince_ = lastTry_;
        log::warn("Preference store " + path_ + " is locked by another program; saving again when it lets go");
      }
      if (lockWaitMs > 0) {
        exitWaitSpent_ = true;  // the close of the store does not wait a second time
        log::error("Preference store " + path_ + " stayed locked by another program for " +
                   std::to_string(lockWaitMs / 1000.0).substr(0, 3) + " s; the last changes were not saved");
      }
      return false;
    case WriteResult::Damaged:
      return startAfresh(why);
    case WriteResult::Failed:
      log::error("Could not save preferences (" + why + "); they stay pending");
      return false;
  }
  return false;
}

void PrefStore::retryIfDue() {
  if (db_ && lockedSince_ >= 0 && steadySeconds() - lastTry_ >= kRetrySeconds) flush();
}

PrefStore::WriteResult PrefStore::writePending(std::string& why) {
  int rc = SQLITE_OK;
  auto fail = [&](const char* what) {
    why = std::string(what) + ": " + sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isLocked(rc)) return WriteResult::Locked;
    return isDamage(rc) ? WriteResult::Damaged : WriteResult::Failed;
  };
  auto run = [&](sqlite3_stmt* st) {
    rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
  };

  if ((rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail("begin");
  if (wipe_ && !run(wipeAll_)) return fail("clear");
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (!run(erase_)) return fail("delete");
      continue;
    }
    const Entry& e = it->second;
    if (e.damaged) continue;  // never rewritten as it was read: it stays in the file (and in prefs_damaged)
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, toString(e.type), -1, SQLITE_STATIC);
    switch (e.type) {
      case Type::Int: sqlite3_bind_int64(upsert_, 3, std::get<int>(e.value)); break;
      case Type::Float: sqlite3_bind_double(upsert_, 3, std::get<float>(e.value)); break;
      case Type::String: {
        const std::string& v = std::get<std::string>(e.value);
        sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        break;
      }
    }
    if (!run(upsert_)) return fail("write");
  }
  if ((rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail("commit");
  dirty_.clear();
  wipe_ = false;
  return WriteResult::Ok;
}

// Damage met by a write: the file goes aside as it would on opening, and what the session holds in
// memory (everything read at the start plus every change since) is written to a fresh file at once.
bool PrefStore::startAfresh(const std::string& why) {
  closeDb();
  lockedSince_ = -1;
  const std::string memoryNote = "; progress is kept in memory for this session";
  std::string aside, openWhy;
  if (!moveAside(path_, aside)) {
    log::error("Preference store " + path_ + " was found damaged while saving (" + why + ") and could not be moved aside" +
               memoryNote);
    return false;
  }
  if (openFile(path_, openWhy) != OpenResult::Ok) {
    closeDb();
    log::error("Preference store " + path_ + " could not be created (" + openWhy + ")" + memoryNote);
    return false;
  }
  log::error("Preference store " + path_ + " was found damaged while saving (" + why + "); moved it to " + aside +
             " and wrote this session's values to a fresh store");
  markAllDirty();
  std::string again;
  if (writePending(again) == WriteResult::Ok) return true;
  log::error("Could not save preferences (" + again + "); they stay pending");
  return false;
}

}  // namespace eng
