#pragma once
// Sits on the camera and tells its listeners how far it moved sideways each frame.
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace game {

class ParallaxCamera : public eng::Component {
 public:
  using Listener = std::function<void(float)>;
  struct Subscription {
    int id;
    Listener fn;
  };
  std::vector<Subscription> onCameraTranslate;
  float oldPosition = 0;

  void onStart() override;
  void update() override;

  // The camera can outlive a scene's backgrounds (it is kept across loads), so they unsubscribe.
  int subscribe(Listener fn);
  void unsubscribe(int id);

 private:
  int nextId_ = 1;
};

}  // namespace game
