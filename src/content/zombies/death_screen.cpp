// The death screen: a dark red vignette that closes in when the soldier falls, and the screen with
// retry and quit that Death_Sequence brings up.
#include "content/zombies/zombie_content.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_targets.h"
#include "engine/animation/simple_animation.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "game/player/Death_Sequence.h"

namespace content::zombies {

namespace ui = eng::ui;

eng::Object* buildDeathScreen() {
  static bool imageColours = [] {
    eng::registerColorTarget<eng::Image>(&eng::Image::color);
    return true;
  }();
  (void)imageColours;
  eng::BuildScope batch;

  eng::Canvas* vignette = ui::makeCanvas("DeathVignette", 40);
  vignette->object()->setTag("DeathVignette");
  // The vignette is always there (clear until the clip plays): it must not take the touches meant
  // for the controls under it.
  ui::makeImage("Vignette", vignette->object(), eng::Anchor::Stretch, {0, 0}, {0, 0}, "", eng::Color(0.16f, 0, 0, 0))
      ->raycastTarget = false;
  auto* fade = vignette->object()->addComponent<eng::SimpleAnimation>();
  fade->addClip(eng::ClipBuilder("DeathSequence", 1.6f)
                    .hold()
                    .color("Vignette", {{0, eng::Color(0.16f, 0, 0, 0)}, {1.6f, eng::Color(0.16f, 0, 0, 0.82f)}})
                    .build(),
                "DeathSequence");

  eng::Canvas* screen = ui::makeCanvas("Death_UI", 50);
  eng::Object* root = screen->object();
  root->setTag("Death_UI");
  ui::makeText("Title", root, eng::Anchor::Center, {0, 140}, {1200, 110}, "YOU DIED", 84);
  ui::makeText("Subtitle", root, eng::Anchor::Center, {0, 50}, {1200, 60}, "The night took you.", 36);
  eng::Button* retry = ui::makeButton("Retry_Button", root, eng::Anchor::Center, {-170, -90}, {300, 96}, "RETRY", 40);
  eng::Button* quit = ui::makeButton("Quit_Button", root, eng::Anchor::Center, {170, -90}, {300, 96}, "QUIT", 40);

  eng::Object* seq = eng::Object::create("Death_Sequence");
  seq->addComponent<game::Death_Sequence>();
  retry->onClick.setMethod(seq, "start_again");
  quit->onClick.setMethod(seq, "Exit");
  return seq;
}

}  // namespace content::zombies
