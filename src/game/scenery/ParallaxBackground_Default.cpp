/*
 * Subscribes to the parallax camera on start, collects the direct children that carry a layer, and
 * forwards each reported movement to them.
 */
#include "game/scenery/ParallaxBackground_Default.h"

#include <string>

#include "engine/core/object.h"
#include "game/core/Roster.h"
#include "game/scenery/ParallaxCamera.h"
#include "game/scenery/ParallaxLayer.h"

namespace game {

void ParallaxBackground_Default::onStart() {
  if (!parallaxCamera) parallaxCamera = FindWithTag<ParallaxCamera>(Tags::MainCamera);
  if (ParallaxCamera* pc = parallaxCamera.get()) subscription_ = pc->subscribe([this](float delta) { Move(delta); });
  SetLayers();
}

// The listener captures this, so it has to be removed before the object goes away while the camera
// lives on.
void ParallaxBackground_Default::onDestroy() {
  if (ParallaxCamera* pc = parallaxCamera.get()) pc->unsubscribe(subscription_);
}

void ParallaxBackground_Default::SetLayers() {
  parallaxLayers.clear();
  const auto children = object()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (ParallaxLayer* layer = children[i]->getComponent<ParallaxLayer>()) {
      // The number is the child's index, not the layer's: a plain child between two layers gives
      // Layer-0 and Layer-2.
      children[i]->name = "Layer-" + std::to_string(i);
      parallaxLayers.emplace_back(layer);
    }
  }
}

void ParallaxBackground_Default::Move(float delta) {
  for (auto& l : parallaxLayers)
    if (ParallaxLayer* layer = l.get()) layer->Move(delta);
}

}  // namespace game
