#pragma once
// A loading screen: loads a scene by build index in the background and shows its progress on a bar
// and a percentage label until the load is done.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace game {

class LevelLoader : public eng::Component {
 public:
  eng::Ref<eng::Object> loadingScreen;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> progressText;

  LevelLoader();
  void LoadLevel(int sceneIndex);

 private:
  eng::Routine LoadAsynchronously(int sceneIndex);
};

}  // namespace game
