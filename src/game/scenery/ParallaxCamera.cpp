/*
 * Compares its x with the last one in each update and passes the difference to the subscribed
 * listeners, skipping frames without sideways movement.
 */
#include "game/scenery/ParallaxCamera.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace game {

void ParallaxCamera::onStart() { oldPosition = transform().position().x; }

void ParallaxCamera::update() {
  const float x = transform().position().x;
  if (x == oldPosition) return;
  // Old minus new, so moving right from 5 to 7 sends -2.
  const float delta = oldPosition - x;
  // A listener may change the list while it runs: call the ones that were there.
  auto listeners = onCameraTranslate;
  for (auto& l : listeners)
    if (l.fn) l.fn(delta);
  oldPosition = x;
}

int ParallaxCamera::subscribe(Listener fn) {
  onCameraTranslate.push_back({nextId_, std::move(fn)});
  // Ids count up from 1 and are not reused, so 0 matches no subscription.
  return nextId_++;
}

void ParallaxCamera::unsubscribe(int id) {
  onCameraTranslate.erase(std::remove_if(onCameraTranslate.begin(), onCameraTranslate.end(),
                                         [id](const Subscription& s) { return s.id == id; }),
                          onCameraTranslate.end());
}

}  // namespace game
