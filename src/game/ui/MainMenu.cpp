/*
 * Carries the enemy limit from the saved preferences to the slider on creation, then from the
 * slider to the label and back to the preferences on each fixed step. Load starts the base scene
 * in the background, and update turns its progress into the ring's fill.
 */
#include "game/ui/MainMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/PrefKeys.h"

namespace game {

MainMenu::MainMenu() { expose("Load", [this] { Load(); }); }

void MainMenu::onCreate() {
  // Zero or less counts as not set, and the default is stored before the slider reads the value.
  if (eng::Prefs::GetInt(PrefKeys::AllowedNumberofEnemy) <= 0)
    eng::Prefs::SetInt(PrefKeys::AllowedNumberofEnemy, PrefKeys::DefaultAllowedNumberofEnemy);
  if (eng::Slider* s = NumberOfEnemies_Slidebar.get())
    s->setValue(static_cast<float>(eng::Prefs::GetInt(PrefKeys::AllowedNumberofEnemy)));
}

void MainMenu::onStart() {
  if (eng::Slider* s = NumberOfEnemies_Slidebar.get()) s->setWholeNumbers(true);
}

void MainMenu::fixedUpdate() {
  eng::Slider* s = NumberOfEnemies_Slidebar.get();
  if (!s) return;
  AllowedNumberofEnemies = static_cast<int>(s->value());
  if (eng::Text* t = NumberOfEnemies_Text.get()) {
    std::string shown = std::to_string(AllowedNumberofEnemies);
    if (t->text != shown) t->text = shown;
  }
  eng::Prefs::SetInt(PrefKeys::AllowedNumberofEnemy, AllowedNumberofEnemies);
}

void MainMenu::update() {
  if (!async) return;
  float p = std::clamp(async->progress / 0.9f, 0.0f, 1.0f);
  // The ring is full once p reaches 0.005, that is at progress 0.0045; min holds it at 1 from
  // there on.
  if (eng::Image* ring = Radial_Indicator.get()) ring->setFillAmount(std::min(1.0f, 200.0f * p));
}

void MainMenu::Load() {
  async = object()->engine().scenes().loadAsync("Base_v1");
}

}  // namespace game
