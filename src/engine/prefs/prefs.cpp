/*
 * Forwards static preference calls to one process-wide current store, which starts in memory and
 * can be swapped for another. Both the store and the write-back handlers sit behind state(), so
 * they come into being at the first call. Saving for shutdown runs the handlers first, because
 * they write into the store that the flush then commits.
 */
#include "engine/prefs/prefs.h"

#include <map>

#include "engine/core/log.h"

namespace eng {
namespace {

struct State {
  // Statics die in reverse order of construction: touching the log first keeps it alive while the
  // store's destructor may still report a failed final flush.
  State() { log::removeSink(0); }
  std::unique_ptr<PrefStore> current = PrefStore::openInMemory();
  // Ids only grow, so walking the map by key gives the order in which handlers were added.
  std::map<int, std::function<void()>> writeBacks;
  int nextId = 1;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

PrefStore& Prefs::store() { return *state().current; }

std::unique_ptr<PrefStore> Prefs::install(std::unique_ptr<PrefStore> store) {
  if (!store) store = PrefStore::openInMemory();
  // After the swap the local pointer holds the former store, so the caller owns it and decides
  // when it dies.
  std::swap(state().current, store);
  return store;
}

void Prefs::reset() { state().current = PrefStore::openInMemory(); }

bool Prefs::HasKey(const std::string& key) { return store().hasKey(key); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return store().getInt(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return store().getFloat(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return store().getString(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) { store().setInt(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { store().setFloat(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { store().setString(key, value); }
void Prefs::DeleteKey(const std::string& key) { store().deleteKey(key); }
void Prefs::DeleteAll() { store().deleteAll(); }
bool Prefs::Save() { return store().flush(); }

int Prefs::addWriteBackHandler(std::function<void()> fn) {
  int id = state().nextId++;
  state().writeBacks[id] = std::move(fn);
  return id;
}

void Prefs::removeWriteBackHandler(int id) { state().writeBacks.erase(id); }

bool Prefs::SaveForShutdown(int lockWaitMs) {
  // Copy: a handler may remove itself.
  auto handlers = state().writeBacks;
  // The loop walks the copy, so a handler removed by an earlier one still runs in this pass.
  for (auto& [id, fn] : handlers) fn();
  return store().flush(lockWaitMs);
}

}  // namespace eng
