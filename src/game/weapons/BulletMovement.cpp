/*
 * Steps along the right axis by speed times frame time: 250 over 0.02 s is 5 units.
 */
#include "game/weapons/BulletMovement.h"

#include "engine/core/core.h"

namespace game {

void BulletMovement::onEnable() { eng::destroy(object(), timeToDestroy); }

void BulletMovement::update() {
  transform().setPosition(transform().position() + transform().right() * (static_cast<float>(speed) * eng::deltaTime()));
}

}  // namespace game
