#include "game/weapons/ObjectPool.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"

namespace game {

void ObjectPool::onStart() { build(); }

void ObjectPool::update() {
  const double now = object()->engine().time().time;
  size_t kept = 0;
  for (size_t i = 0; i < releases_.size(); ++i) {
    Release& r = releases_[i];
    if (now + 1e-9 >= r.due) {
      if (eng::Object* o = r.copy.get()) o->setActive(false);
      if (eng::Component* c = r.alsoOff.get()) c->setEnabled(false);
    } else {
      if (kept != i) releases_[kept] = std::move(r);
      ++kept;
    }
  }
  releases_.resize(kept);
  if (!retired_.empty()) retireIdle();
}

void ObjectPool::retireIdle() {
  size_t kept = 0;
  for (size_t i = 0; i < retired_.size(); ++i) {
    eng::Object* o = retired_[i].get();
    if (!o) continue;
    if (!o->activeInHierarchy()) {
      eng::destroy(o);
      continue;
    }
    if (kept != i) retired_[kept] = std::move(retired_[i]);
    ++kept;
  }
  retired_.resize(kept);
}

void ObjectPool::ReleaseAfter(eng::Object* copy, float seconds, eng::Component* alsoOff) {
  releases_.push_back({eng::Ref<eng::Object>(copy), eng::Ref<eng::Component>(alsoOff),
                       object()->engine().time().time + static_cast<double>(seconds)});
}

void ObjectPool::build() {
  for (auto& r : pooledObjects)
    if (r) retired_.push_back(r);
  retireIdle();
  pooledObjects.clear();
  pooledObjects.reserve(static_cast<size_t>(std::max(0, amountToPool)));
  // Room for every copy to be out with a second hand-out pending.
  releases_.reserve(static_cast<size_t>(2 * std::max(0, amountToPool)) + 4);
  for (int i = 0; i < amountToPool; ++i) {
    const eng::Template* t = nextTemplate();
    eng::Object* copy = t ? t->instantiate() : nullptr;
    if (!copy) continue;
    copy->setActive(false);
    copy->setDetachOnParentDestroy(true);
    // Effects are played in the middle of a fight: their particle room is made here, not then.
    for (eng::ParticleSystem* ps : copy->getComponentsInChildren<eng::ParticleSystem>(true)) ps->reserveForPlay();
    pooledObjects.emplace_back(copy);
  }
}

void ObjectPool::ResetPool() { build(); }

bool ObjectPool::holds(const eng::Object* copy) const {
  for (const auto& r : pooledObjects)
    if (r.get() == copy) return copy != nullptr;
  return false;
}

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
  ++emptyRequests;
  return nullptr;
}

const eng::Template* TemplateListPool::nextTemplate() {
  if (objectsToPool.empty()) return nullptr;
  return &objectsToPool[static_cast<size_t>(eng::randomRange(0, static_cast<int>(objectsToPool.size())))];
}

}  // namespace game
