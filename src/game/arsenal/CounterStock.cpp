/*
 * Moves weapon objects between being stock under a counter and being free in the world; both
 * functions do nothing for a null weapon.
 */
#include "game/arsenal/CounterStock.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void StoreUnder(eng::Object* weapon, eng::Object* counter) {
  if (!weapon) return;
  weapon->setActive(false);
  // Without a counter the weapon is still switched off, but keeps its parent and place.
  if (!counter) return;
  weapon->transform().setParent(&counter->transform(), true);
  weapon->transform().setPosition(counter->transform().position());
}

void ReleaseAt(eng::Object* weapon, const eng::Transform* at) {
  if (!weapon) return;
  weapon->transform().setParent(nullptr, true);
  if (at) weapon->transform().setPosition(at->position());
  if (auto* rb = weapon->getComponent<eng::Rigidbody2D>()) rb->setKinematic(false);
  if (auto* c = weapon->getComponent<eng::Collider>()) {
    c->setEnabled(true);
    c->setTrigger(false);
  }
  // Activated last, so the weapon enters play already placed and solid.
  weapon->setActive(true);
}

}  // namespace game
