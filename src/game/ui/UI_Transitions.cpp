/*
 * Looks up the tagged overlay once at creation, keeps its animation and plays the uncovering clip
 * at once, so a scene starts by clearing the cover. With no overlay or animation found, both play
 * calls do nothing.
 */
#include "game/ui/UI_Transitions.h"

#include "engine/animation/simple_animation.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/Roster.h"

namespace game {

UI_Transitions::UI_Transitions() {
  expose("PlayFadeIN", [this] { PlayFadeIN(); });
  expose("PlayFadeOUT", [this] { PlayFadeOUT(); });
}

void UI_Transitions::onCreate() {
  Transition_Vignette = FindWithTag(Tags::Transition_Vignette);
  if (eng::Object* v = Transition_Vignette.get()) anim = v->getComponent<eng::SimpleAnimation>();
  PlayFadeOUT();
}

void UI_Transitions::PlayFadeIN() {
  if (eng::SimpleAnimation* a = anim.get()) a->play(FadeIn);
}

void UI_Transitions::PlayFadeOUT() {
  if (eng::SimpleAnimation* a = anim.get()) a->play(FadeOut);
}

}  // namespace game
