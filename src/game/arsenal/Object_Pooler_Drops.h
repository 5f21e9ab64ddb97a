#pragma once
// The pool of pickups that zombies drop when they stay down: inactive copies made on the first
// frame, handed out one at a time, returned by being deactivated when picked up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"

namespace game {

class Object_Pooler_Drops : public eng::Component {
 public:
  static inline eng::Ref<Object_Pooler_Drops> SharedInstance;
  std::vector<eng::Ref<eng::Object>> pooledObjects;
  std::vector<eng::Template> objectsToPool;
  int amountToPool = 10;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  eng::Object* GetPooledObject();
};

}  // namespace game
