/*
 * Books the destruction on enable, and looks for the collider only when none was assigned
 * beforehand.
 */
#include "game/weapons/CasingTimeToDestroy.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"

namespace game {

void CasingTimeToDestroy::onEnable() {
  if (!Casing_Collider) Casing_Collider = getComponent<eng::Collider>();
  eng::destroy(object(), timeToDestroy);
}

}  // namespace game
