/*
 * Subtracts the scaled delta in local space: factor 0.5 and delta -2 add 1 to x.
 */
#include "game/scenery/ParallaxLayer.h"

#include "engine/core/transform.h"

namespace game {

void ParallaxLayer::Move(float delta) {
  eng::Vec3 p = transform().localPosition();
  p.x -= parallaxFactor * delta;
  transform().setLocalPosition(p);
}

}  // namespace game
