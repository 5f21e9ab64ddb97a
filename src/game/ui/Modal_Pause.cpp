/*
 * Compares the modal state with its own flag on each update and writes the time scale only when
 * they differ. Letting go sets the scale to 1, not to what it was before.
 */
#include "game/ui/Modal_Pause.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_system.h"

namespace game {

void Modal_Pause::update() {
  eng::Engine& engine = object()->engine();
  const bool modal = engine.subsystem<eng::UiSystem>().modalShown();
  if (modal == paused) return;
  paused = modal;
  engine.time().timeScale = modal ? 0.0f : 1.0f;
  eng::log::info(modal ? "Game time held: waiting for an answer" : "Game time goes on");
}

void Modal_Pause::resume() {
  // Without a hold of its own, a disabled or destroyed component leaves the time scale alone.
  if (!paused) return;
  paused = false;
  object()->engine().time().timeScale = 1.0f;
}

}  // namespace game
