#pragma once
// The game's face of the preference store, shaped like a platform preference API: static calls on
// the current store. Until the app opens one, the current store lives in memory, so tests and stray
// calls never crash and never touch a file.
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/pref_store.h"

namespace eng {

class Prefs {
 public:
  static PrefStore& store();
  // Makes the store current and hands back the previous one (null: a fresh memory store).
  static std::unique_ptr<PrefStore> install(std::unique_ptr<PrefStore> store);
  // A fresh, empty memory store; handlers stay.
  static void reset();

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Flush: every change since the last one, in one transaction.
  static bool Save();

  // Write-back handlers put progress that a behaviour keeps in memory (balances, experience) into
  // the store. They run, in the order added, just before the flush made when the game quits or goes
  // to the background; a behaviour adds one on creation and removes it when destroyed.
  static int addWriteBackHandler(std::function<void()> fn);
  static void removeWriteBackHandler(int id);
  // Runs the write-back handlers, then flushes, waiting at most lockWaitMs for another program's
  // write lock. The quit hook waits (PrefStore::kExitLockWaitMs); going to the background does not,
  // since the game may go on (a refused flush is tried again on later frames).
  static bool SaveForShutdown(int lockWaitMs = 0);
};

}  // namespace eng
