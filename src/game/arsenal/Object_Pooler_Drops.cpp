/*
 * Fills a pool with random picks from the templates, then lends out the first copy inactive in the
 * hierarchy. GetPooledObject neither activates nor reserves it, so asking again before activating
 * it returns the same copy.
 */
#include "game/arsenal/Object_Pooler_Drops.h"

#include "engine/core/core.h"

namespace game {

void Object_Pooler_Drops::onCreate() { SharedInstance = this; }

void Object_Pooler_Drops::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Object_Pooler_Drops::onStart() {
  pooledObjects.clear();
  if (objectsToPool.empty()) return;
  pooledObjects.reserve(amountToPool);
  for (int i = 0; i < amountToPool; ++i) {
    const eng::Template& t = objectsToPool[eng::randomRange(0, static_cast<int>(objectsToPool.size()))];
    eng::Object* copy = t.instantiate();
    if (!copy) continue;
    copy->setActive(false);
    pooledObjects.emplace_back(copy);
  }
}

eng::Object* Object_Pooler_Drops::GetPooledObject() {
  // Failed copies are not stored: with amountToPool 10 and 2 failures, n is 8.
  const int n = std::min(amountToPool, static_cast<int>(pooledObjects.size()));
  for (int i = 0; i < n; ++i)
    if (eng::Object* o = pooledObjects[i].get())
      if (!o->activeInHierarchy()) return o;
  return nullptr;
}

}  // namespace game
