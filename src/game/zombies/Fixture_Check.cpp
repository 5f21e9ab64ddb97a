/*
 * Detaching comes first, so the piece no longer depends on its parent during the three-second
 * wait.
 */
#include "game/zombies/Fixture_Check.h"

#include "engine/core/core.h"

namespace game {

Fixture_Check::Fixture_Check() {
  expose("Fixture_Destroyed", [this] { Fixture_Destroyed(); });
  expose("Make_Detached_Kinematic", [this] { Make_Detached_Kinematic(); });
}

void Fixture_Check::Fixture_Destroyed() {
  object()->setParent(nullptr, true);
  invoke("Make_Detached_Kinematic", 3, [this] { Make_Detached_Kinematic(); });
}

// Destroys the whole object; no body is made kinematic.
void Fixture_Check::Make_Detached_Kinematic() { eng::destroy(object()); }

}  // namespace game
