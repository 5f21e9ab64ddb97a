/*
 * Sets enemyClose on the soldier's PlayerInput while a collider tagged Enemy stays in the trigger
 * area and clears it when one leaves; onStart() looks up the input both handlers need.
 */
#include "game/player/Near_Check.h"

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "game/core/Roster.h"
#include "game/player/PlayerInput.h"

namespace game {

void Near_Check::onStart() {
  SharedInstance = this;
  gameObject_c2d = getComponent<eng::Collider>();
  Player = FindWithTag(Tags::Player);
  if (eng::Object* soldier = Player.get()) {
    Player_Animator = soldier->getComponent<eng::Animator>();
    Pi = soldier->getComponent<PlayerInput>();
  }
}

void Near_Check::onDestroy() {
  // Reset only while it still points here, so another instance that has taken over stays
  // registered.
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Near_Check::onTriggerStay(eng::Collider* other) {
  if (PlayerInput* in = Pi.get(); in && CompareTag(other, Tags::Enemy)) in->enemyClose = true;
}

// If another enemy is still inside, its next stay call sets the flag again.
void Near_Check::onTriggerExit(eng::Collider* other) {
  if (PlayerInput* in = Pi.get(); in && CompareTag(other, Tags::Enemy)) in->enemyClose = false;
}

}  // namespace game
