#pragma once
// The preference store: a persistent map from string keys to int, float or string values, kept in
// one SQLite file (WAL mode):
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)
//
// Every value lives in memory; a set is visible to the next get at once. flush() writes every key
// changed since the last flush in one transaction, so a flush either lands whole or not at all, and a
// committed flush survives the process being killed. Bad stored data never stops the game:
//  - a value read as the wrong type gives the caller's default and logs one error line per key
//    (again only after the key has been written anew); a row whose value does not hold its declared
//    type ("12abc" in an int row) is logged with its value and copied to the table prefs_damaged
//    (key, type, value) before anything can overwrite it; an int or float row holding its number as
//    text ("7", as the sqlite3 shell writes it) reads as that number;
//  - a corrupt or unreadable file (PRAGMA integrity_check on opening) is moved aside as
//    "<name>.corrupt-YYYYmmdd-HHMMSS" (its -wal file with it), logged, and a fresh store starts in its
//    place; damage first met by a flush is handled the same way, and every value of the session is
//    written to the fresh file at once;
//  - a location that cannot be written (read-only folder or file) keeps the store in memory for the
//    session, with whatever could still be read, and logs so.
// One session per file: the store holds an exclusive lock on "<name>.lock" (flock) while it is open;
// the OS drops it when the process ends, however it ends. A second store on a held file reads
// nothing, keeps nothing and says inUseElsewhere(); the game then exits (see app/store_frontend.cpp).
// A flush never waits for another program's write lock (the sqlite3 shell in a transaction): the
// changes stay pending, retryIfDue() tries again on a later frame, and the last flush when the game
// closes waits at most kExitLockWaitMs.
// Keys and values only ever reach SQL as bound parameters.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStore {
 public:
  enum class Type { Int, Float, String };

  // Never null: falls back to a memory store as described above.
  static std::unique_ptr<PrefStore> open(const std::string& path);
  static std::unique_ptr<PrefStore> openInMemory();

  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  // Flushes what is still pending.
  ~PrefStore();

  // How long the flush at exit waits for another program's write lock before giving up (logged).
  static constexpr int kExitLockWaitMs = 3000;
  // How often a flush refused by another program's lock is tried again.
  static constexpr double kRetrySeconds = 0.25;

  // True when changes reach a file.
  bool persistent() const { return db_ != nullptr; }
  // True when another session holds the file: this store read nothing and writes nothing.
  bool inUseElsewhere() const { return inUseElsewhere_; }
  // The file asked for ("" for a memory store opened as such).
  const std::string& path() const { return path_; }

  bool hasKey(const std::string& key) const;
  // The stored type of a key, if it has one.
  std::optional<Type> typeOf(const std::string& key) const;

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = std::string()) const;

  void setInt(const std::string& key, int value);
  // A NaN is refused (logged, the old value stays): SQLite would store it as NULL and every later
  // flush would fail on the NOT NULL column.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes every change since the last flush in one transaction. False when the write failed; the
  // changes then stay pending for the next flush. Waits at most lockWaitMs for another program's
  // write lock (0: not at all; retryIfDue() tries again later).
  bool flush(int lockWaitMs = 0);
  // Called once a frame: a flush that found the file locked is tried again every kRetrySeconds.
  void retryIfDue();
  // True while a flush refused by another program's lock waits to be tried again.
  bool waitingForLock() const { return lockedSince_ >= 0; }
  // Keys changed since the last successful flush.
  size_t pendingCount() const { return dirty_.size() + (wipe_ ? 1 : 0); }
  size_t size() const { return values_.size(); }

 private:
  struct Entry {
    Type type = Type::Int;
    std::variant<int, float, std::string> value;
    bool damaged = false;  // the row on disk did not hold a valid value of its declared type
    std::string raw;       // a damaged row's value as text, for the log
  };
  enum class OpenResult { Ok, Corrupt, Unreadable, ReadOnly, ReadOnlyHeader, Busy };
  enum class WriteResult { Ok, Locked, Damaged, Failed };

  PrefStore() = default;
  OpenResult openFile(const std::string& path, std::string& why);
  void loadReadOnly(const std::string& path);
  bool loadRows(std::string& why, int& rc);
  bool prepareStatements(std::string& why);
  void closeDb();
  bool takeSessionLock(const std::string& path);
  void keepDamagedRows();
  WriteResult writePending(std::string& why);
  bool startAfresh(const std::string& why);
  void markDirty(const std::string& key);
  // Every value is written at the next flush (a fresh file taking over from a damaged one).
  void markAllDirty();
  // The entry when it holds the wanted type; otherwise logs (once per key) and returns null.
  const Entry* readable(const std::string& key, Type wanted) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* wipeAll_ = nullptr;
  std::map<std::string, Entry> values_;
  std::set<std::string> dirty_;
  bool wipe_ = false;
  mutable std::set<std::string> reported_;
  std::vector<std::string> damagedRead_;  // damaged rows of the last load, to copy aside
  bool damagedKept_ = false;
  int lockFd_ = -1;
  bool inUseElsewhere_ = false;
  double lockedSince_ = -1;  // seconds on the steady clock; -1 while no flush waits for a lock
  double lastTry_ = 0;
  bool exitWaitSpent_ = false;
};

const char* toString(PrefStore::Type type);

}  // namespace eng
