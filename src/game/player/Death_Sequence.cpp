/*
 * Finds the soldier, the interface and the death canvas by tag at start, keeps that canvas
 * disabled, and polls the soldier's health each frame. At zero or below it plays the vignette,
 * switches the interface off and enables the canvas. The retry and quit handlers are exposed by
 * name.
 */
#include "game/player/Death_Sequence.h"

#include "engine/animation/simple_animation.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/Player_Health.h"

namespace game {

Death_Sequence::Death_Sequence() {
  expose("start_again", [this] { start_again(); });
  expose("Exit", [this] { Exit(); });
}

void Death_Sequence::onStart() {
  Player = eng::findWithTag("Player");
  if (eng::Object* p = Player.get()) Player_Health = p->getComponent<game::Player_Health>();
  UI = eng::findWithTag("UI");
  DEATH_UI = eng::findWithTag("Death_UI");
  Death_Vignette = eng::findWithTag("DeathVignette");
  if (eng::Object* d = DEATH_UI.get()) canvas = d->getComponent<eng::Canvas>();
  if (eng::Canvas* c = canvas.get()) c->setEnabled(false);
}

void Death_Sequence::update() {
  // The field Player_Health has the same name as its type and hides it here, so the type needs the
  // game:: prefix.
  game::Player_Health* ph = Player_Health.get();
  // A missing soldier or health component counts as not dead, so the screen stays hidden.
  if (!Player || !ph || ph->currentHealth > 0) return;
  if (eng::Object* v = Death_Vignette.get())
    if (auto* clips = v->getComponent<eng::SimpleAnimation>()) clips->play("DeathSequence");
  if (eng::Object* ui = UI.get()) ui->setActive(false);
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
}

void Death_Sequence::start_again() {
  if (eng::Object* p = Player.get()) eng::destroy(p);
  eng::destroy(object());
  object()->engine().scenes().loadAsync("Base_v1");
}

void Death_Sequence::Exit() { eng::Application::quit(); }

}  // namespace game
