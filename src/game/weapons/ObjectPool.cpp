#include "game/weapons/ObjectPool.h"

#include <algorithm>

#include "engine/core/core.h"

namespace game {

void ObjectPool::onStart() { build(); }

void ObjectPool::build() {
  pooledObjects.clear();
  pooledObjects.reserve(static_cast<size_t>(std::max(0, amountToPool)));
  for (int i = 0; i < amountToPool; ++i) {
    const eng::Template* t = nextTemplate();
    eng::Object* copy = t ? t->instantiate() : nullptr;
    if (!copy) continue;
    copy->setActive(false);
    copy->setDetachOnParentDestroy(true);
    pooledObjects.emplace_back(copy);
  }
}

void ObjectPool::ResetPool() { build(); }

eng::Object* ObjectPool::GetPooledObject() {
  for (int i = 0; i < amountToPool && i < static_cast<int>(pooledObjects.size()); ++i) {
    eng::Object* o = pooledObjects[static_cast<size_t>(i)].get();
    if (!o) {
      // A copy that no longer exists: a self-rebuilding pool makes all of them again and serves
      // the request from the new list, from the next index on.
      if (rebuilds_) ResetPool();
      continue;
    }
    if (!o->activeInHierarchy()) return o;
  }
  return nullptr;
}

const eng::Template* TemplateListPool::nextTemplate() {
  if (objectsToPool.empty()) return nullptr;
  return &objectsToPool[static_cast<size_t>(eng::randomRange(0, static_cast<int>(objectsToPool.size())))];
}

}  // namespace game
