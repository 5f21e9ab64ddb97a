/*
 * Looks its ID up in the program-wide map on creation and either takes the slot or switches its
 * object off.
 */
#include "game/ui/NoDestroy.h"

#include "engine/core/object.h"

namespace game {

void NoDestroy::onCreate() {
  eng::Ref<eng::Object>& kept = _instances[ID];
  if (eng::Object* k = kept.get()) {
    if (k != object()) object()->setActive(false);
    return;
  }
  kept = object();
  object()->keepAcrossLoads();
}

}  // namespace game
