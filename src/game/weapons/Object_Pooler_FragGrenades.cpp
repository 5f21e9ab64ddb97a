/*
 * Puts each new pool copy that has a rigid body through Grenade::Still at start.
 */
#include "game/weapons/Object_Pooler_FragGrenades.h"

#include "engine/physics/rigidbody2d.h"
#include "game/weapons/Grenade.h"

namespace game {

void Object_Pooler_FragGrenades::onStart() {
  // Must come first: this call makes the copies the loop walks.
  ObjectPool::onStart();
  for (auto& copy : pooledObjects)
    if (eng::Object* o = copy.get())
      if (auto* rb = o->getComponent<eng::Rigidbody2D>()) Grenade::Still(rb);
}

}  // namespace game
