#pragma once
// The full-screen fade overlay: covers the screen when a scene is left and uncovers it when the next
// one starts.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class SimpleAnimation;
}

namespace game {

class UI_Transitions : public eng::Component {
 public:
  static constexpr const char* FadeIn = "Vignette_Transition_FadeIn";
  static constexpr const char* FadeOut = "Vignette_Transition_FadeOut";

  eng::Ref<eng::Object> Transition_Vignette;
  eng::Ref<eng::SimpleAnimation> anim;

  UI_Transitions();
  void onCreate() override;

  void PlayFadeIN();
  void PlayFadeOUT();
};

}  // namespace game
