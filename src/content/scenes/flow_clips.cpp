/*
 * Builds in code the animations of the full-screen cover and of the status flash. Both builders
 * first make sure that image and label colours can be keyed, since their clips do nothing but
 * change colour, alpha and visibility. One adds its two clips to a player the caller owns; the
 * other returns a new controller whose three states are driven by triggers. The clips find their
 * targets by child name, so the names must match the objects built in interface.cpp.
 */
#include "content/scenes/flow_clips.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_targets.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/simple_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/UI_Transitions.h"

namespace content::scenes {

void registerInterfaceTargets() {
  // The flag lets both builders ask for the registration without caring which runs first or how
  // many scenes are built.
  static bool done = false;
  if (done) return;
  done = true;
  eng::registerColorTarget<eng::Image>(&eng::Image::color);
  eng::registerColorTarget<eng::Text>(&eng::Text::color);
}

void addFadeClips(eng::SimpleAnimation& player) {
  registerInterfaceTargets();
  // Covering is quick: a scene load takes effect a few frames after it is asked for, and the screen
  // must be dark by then. Uncovering takes its time, in the new scene.
  player.addClip(eng::ClipBuilder(game::UI_Transitions::FadeIn, 0.06f)
                     .hold()
                     .alpha("Fade", {{0, 0}, {0.06f, 1}})
                     .alpha("Fade/Loading", {{0, 0}, {0.06f, 1}})
                     .active("Fade", {{0, true}})
                     .build());
  // The loading ring is gone after 0.15 s, while the cover still has 0.45 s to run. At 0.6 s the
  // object is switched off, so an invisible full-screen image is not left active.
  player.addClip(eng::ClipBuilder(game::UI_Transitions::FadeOut, 0.6f)
                     .hold()
                     .alpha("Fade", {{0, 1}, {0.6f, 0}})
                     .alpha("Fade/Loading", {{0, 1}, {0.15f, 0}})
                     .active("Fade", {{0, true}, {0.6f, false}})
                     .build());
}

std::shared_ptr<eng::AnimatorController> statusVignetteController() {
  registerInterfaceTargets();
  auto idle = eng::ClipBuilder("Status_Idle", 0).alpha("", {{0, 0}}).build();
  auto hurt = eng::ClipBuilder("Status_Hurt", 0.45f).color("", {{0, {1, 1, 1, 0.85f}}, {0.45f, {1, 1, 1, 0}}}).build();
  auto heal = eng::ClipBuilder("Status_Heal", 0.6f)
                  .color("", {{0, {0.35f, 1, 0.45f, 0.7f}}, {0.6f, {0.35f, 1, 0.45f, 0}}})
                  .build();
  // Both flashes end at alpha 0, the value Idle holds, so the return to Idle shows no jump.
  return eng::ControllerBuilder("Status_Vignette")
      .trigger("Hurt")
      .trigger("Heal")
      .layer("Base")
      .state("Idle", idle)
      .state("Hurt", hurt)
      .state("Heal", heal)
      .defaultState("Idle")
      .anyTransition("Hurt", true)
      .when("Hurt")
      .anyTransition("Heal", true)
      .when("Heal")
      .transition("Hurt", "Idle")
      .exitTime(1)
      .transition("Heal", "Idle")
      .exitTime(1)
      .build();
}

}  // namespace content::scenes
