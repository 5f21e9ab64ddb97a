/*
 * Registers its show and hide calls by name and publishes itself on start, so a caller that asks
 * earlier may find SharedInstance empty or pointing at another pop-up.
 */
#include "game/ui/Conditional_POP_UP.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace game {

Conditional_POP_UP::Conditional_POP_UP() {
  expose("enableCanvas", [this] { enableCanvas(); });
  expose("NO", [this] { NO(); });
}

void Conditional_POP_UP::onStart() { SharedInstance = this; }

void Conditional_POP_UP::enableCanvas() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
}

void Conditional_POP_UP::NO() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(false);
}

}  // namespace game
