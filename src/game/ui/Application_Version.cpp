/*
 * Copies the application's version string into the label once, on start.
 */
#include "game/ui/Application_Version.h"

#include "engine/core/application.h"
#include "engine/ui/text.h"

namespace game {

void Application_Version::onStart() {
  if (eng::Text* t = Text.get()) t->text = eng::Application::version();
}

}  // namespace game
