/*
 * Builds a wave's bodies up front, inactive, from randomly picked templates and hands out the
 * inactive ones on request. Reset_Pool first moves the old bodies to the purge list, where they
 * stay in the scene until Purge destroys them.
 */
#include "game/zombies/ObjectPooler.h"

#include <algorithm>

#include "engine/core/core.h"

namespace game {

ObjectPooler::ObjectPooler() {
  expose("Reset_Pool", [this] { Reset_Pool(); });
  expose("Purge", [this] { Purge(); });
  expose("movetoPurge", [this] { movetoPurge(); });
}

void ObjectPooler::onCreate() { SharedInstance = this; }

void ObjectPooler::onDestroy() {
  // A pooler created later may have taken over SharedInstance; its reference must survive this
  // one's end.
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void ObjectPooler::Reset_Pool() {
  movetoPurge();
  pooledObjects.clear();
  if (objectsToPool.empty()) return;
  pooledObjects.reserve(amountToPool);
  for (int i = 0; i < amountToPool; ++i) {
    const eng::Template& t = objectsToPool[eng::randomRange(0, static_cast<int>(objectsToPool.size()))];
    eng::Object* body = t.instantiate();
    if (!body) continue;
    body->setActive(false);
    pooledObjects.emplace_back(body);
  }
}

eng::Object* ObjectPooler::GetPooledObject() {
  // The body is neither activated nor marked as taken: until the caller activates it, the next
  // call returns the same one.
  for (auto& r : pooledObjects)
    if (eng::Object* o = r.get())
      if (!o->activeInHierarchy()) return o;
  return nullptr;
}

void ObjectPooler::Purge() {
  for (auto& r : objectsToPurge) {
    eng::log::info("PURGE!");
    eng::destroy(r.get());
  }
  for (auto& r : pooledObjects) eng::destroy(r.get());
  objectsToPurge.clear();
}

void ObjectPooler::movetoPurge() {
  // Bodies already on their way out (a purge in this frame) would only be counted as corpses of
  // the next wave and throw its corpse limit off.
  for (auto& r : pooledObjects)
    if (r && !r->destroyPending()) objectsToPurge.push_back(r);
  pooledObjects.clear();
}

void ObjectPooler::removeFromPool(eng::Object* body) {
  auto it = std::find_if(pooledObjects.begin(), pooledObjects.end(), [body](const auto& r) { return r.get() == body; });
  // Only the reference goes; the body is not destroyed or put on objectsToPurge here.
  if (it != pooledObjects.end()) pooledObjects.erase(it);
}

}  // namespace game
