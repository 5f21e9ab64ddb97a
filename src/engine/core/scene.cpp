/*
 * Swaps the running scene for another from a list of named builder functions. load and loadAsync
 * only note an index in pending_; applyPending later hands it to loadNow, which clears the old
 * objects, takes a new id and runs the builder. Scene handles hold just an id and ask the current
 * engine's manager about it, so they go stale once activeId_ moves on.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

const std::string& Scene::name() const {
  static const std::string none;
  return Engine::exists() ? Engine::current().scenes().nameOf(id_) : none;
}
int Scene::buildIndex() const { return Engine::exists() ? Engine::current().scenes().buildIndexOf(id_) : -1; }
// The name is empty for any id but the active one, so a non-empty name is the test.
bool Scene::isLoaded() const { return id_ != 0 && !name().empty(); }

Scene activeScene() { return Engine::current().scenes().active(); }

void SceneManager::add(std::string name, Builder builder) { list_.push_back({std::move(name), std::move(builder)}); }

int SceneManager::indexOf(const std::string& name) const {
  // The first match wins when a name is registered twice; the later one is still reachable by
  // index.
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::nameAt(int index) const {
  static const std::string none;
  return index >= 0 && index < count() ? list_[index].name : none;
}

const std::string& SceneManager::nameOf(int id) const {
  static const std::string none;
  if (id == 0 || id != activeId_) return none;
  return nameAt(activeIndex_);
}

int SceneManager::buildIndexOf(int id) const { return id != 0 && id == activeId_ ? activeIndex_ : -1; }

void SceneManager::load(const std::string& name) {
  int i = indexOf(name);
  if (i < 0) {
    log::error("Scene '" + name + "' is not in the build list");
    return;
  }
  load(i);
}

void SceneManager::load(int index) {
  if (index < 0 || index >= count()) {
    log::error("Scene index " + std::to_string(index) + " is not in the build list");
    return;
  }
  pending_ = index;
  asyncFrames_ = 0;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
  int i = indexOf(name);
  if (i < 0) {
    log::error("Scene '" + name + "' is not in the build list");
    auto done = std::make_shared<AsyncLoad>();
    done->isDone = true;
    done->progress = 1;
    return done;
  }
  return loadAsync(i);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
  async_ = std::make_shared<AsyncLoad>();
  if (index < 0 || index >= count()) {
    log::error("Scene index " + std::to_string(index) + " is not in the build list");
    async_->isDone = true;
    return async_;
  }
  pending_ = index;
  // A background load reports progress over a few frames before it takes effect.
  asyncFrames_ = 3;
  return async_;
}

void SceneManager::loadNow(const std::string& name) {
  int i = indexOf(name);
  if (i < 0) {
    log::error("Scene '" + name + "' is not in the build list");
    return;
  }
  loadNow(i);
}

void SceneManager::loadNow(int index) {
  if (index < 0 || index >= count()) return;
  engine_.destroySceneObjects();
  engine_.sceneUnloaded();
  // A fresh id even for the same index, so handles from before a reload no longer match. It is set
  // before the builder runs, so activeScene() called in there gives the new scene.
  activeId_ = nextId_++;
  activeIndex_ = index;
  {
    BuildScope batch;
    list_[index].builder();
  }
  if (onLoaded) onLoaded(list_[index].name);
}

void SceneManager::applyPending() {
  if (pending_ < 0) return;
  // After loadAsync sets 3, three calls report about 0.3, 0.6 and 0.9, and the fourth loads.
  if (asyncFrames_ > 0) {
    --asyncFrames_;
    if (async_) async_->progress = std::min(0.9f, async_->progress + 0.3f);
    return;
  }
  int index = pending_;
  // Request and handle are taken out before loading, so a load asked for by the builder or
  // onLoaded survives until the next call.
  pending_ = -1;
  auto async = std::move(async_);
  loadNow(index);
  if (async) {
    async->progress = 1;
    async->isDone = true;
  }
}

}  // namespace eng
