#pragma once
// The zombie pool of one wave: the bodies made up front from the wave's templates, and the corpses
// of the bodies already killed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"

namespace game {

class ObjectPooler : public eng::Component {
 public:
  static inline eng::Ref<ObjectPooler> SharedInstance;
  std::vector<eng::Ref<eng::Object>> pooledObjects;
  std::vector<eng::Template> objectsToPool;
  std::vector<eng::Ref<eng::Object>> objectsToPurge;
  int amountToPool = 10;

  ObjectPooler();
  void onCreate() override;
  void onDestroy() override;

  void Reset_Pool();
  eng::Object* GetPooledObject();
  void Purge();
  void movetoPurge();

  int pooledCount() const { return static_cast<int>(pooledObjects.size()); }
  // Takes a killed body out of the pool (it stays in the scene as a corpse).
  void removeFromPool(eng::Object* body);
};

}  // namespace game
