/*
 * Heals the player on touch by a random amount, then switches itself off with a new amount ready
 * for its next use.
 */
#include "game/arsenal/Health_Drop.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/Player_Health.h"

namespace game {

void Health_Drop::onStart() {
  Player = eng::findWithTag("Player");
  if (eng::Object* p = Player.get()) PH = p->getComponent<Player_Health>();
  Health = eng::randomRange(10.0f, 50.0f);
}

void Health_Drop::onCollisionEnter(const eng::Collision& c) {
  eng::Object* other = c.object;
  if (!other || !other->compareTag("Player") || !object()->activeInHierarchy()) return;
  if (Player_Health* ph = PH.get()) ph->currentHealth += Health;
  object()->setActive(false);
  // The integer range excludes its top, so a refilled drop gives 1 to 25, against 10 to 50 for the
  // first fill.
  Health = static_cast<float>(eng::randomRange(1, 26));
}

}  // namespace game
