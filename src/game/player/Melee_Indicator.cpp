/*
 * Writes enemyClose on the soldier's PlayerInput from trigger events; onStart() must have found
 * that input by the soldier's tag, and without it the handlers do nothing.
 */
#include "game/player/Melee_Indicator.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "game/core/Roster.h"
#include "game/player/PlayerInput.h"
#include "game/zombies/Zombie_Health.h"

namespace game {

void Melee_Indicator::onStart() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* soldier = Player.get()) PI = soldier->getComponent<PlayerInput>();
}

void Melee_Indicator::onTriggerEnter(eng::Collider* other) {
  PlayerInput* in = PI.get();
  if (in && other && other->object()->layer() == Layers::Enemy) in->enemyClose = true;
}

void Melee_Indicator::onTriggerStay(eng::Collider* other) {
  PlayerInput* in = PI.get();
  if (!in || !other || other->object()->layer() != Layers::Enemy) return;
  // Health is looked up on the root of the limb's hierarchy, not on the limb itself. If the root
  // has none, the flag stays as it was.
  eng::Transform* root = other->object()->transform().root();
  const Zombie_Health* health = root ? root->object()->getComponent<Zombie_Health>() : nullptr;
  if (health) in->enemyClose = !health->dead;
}

// There is no layer test here, but a live walker still inside sets the flag again on its next stay
// call.
void Melee_Indicator::onTriggerExit(eng::Collider* other) {
  if (PlayerInput* in = PI.get(); in && other) in->enemyClose = false;
}

}  // namespace game
