#pragma once
// The interface's animation: the fade overlay's two clips and the status overlay's hurt and heal
// flashes. Built in code (they key only colours and visibility).
#include <memory>

namespace eng {
class AnimationClip;
class AnimatorController;
class SimpleAnimation;
}  // namespace eng

namespace content::scenes {

// Lets clips key the colour of interface images and labels (once per program).
void registerInterfaceTargets();

// The fade overlay's clips on a player whose object holds the child "Fade" (a full-screen image).
void addFadeClips(eng::SimpleAnimation& player);
// Triggers "Hurt" and "Heal": a red or green flash of the overlay's own image, then nothing.
std::shared_ptr<eng::AnimatorController> statusVignetteController();

}  // namespace content::scenes
