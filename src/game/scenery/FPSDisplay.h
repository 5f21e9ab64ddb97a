#pragma once
// A frame-time read-out in the top-left corner: smoothed milliseconds per frame and frames per
// second. It writes to a label it makes on its own object (an interface element of a canvas).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace game {

class FPSDisplay : public eng::Component {
 public:
  float deltaTime = 0;

  void onStart() override;
  void update() override;

  // "{0:0.0} ms ({1:0.} fps)".
  static std::string Format(float deltaTime);

 private:
  eng::Ref<eng::Text> label_;
};

}  // namespace game
