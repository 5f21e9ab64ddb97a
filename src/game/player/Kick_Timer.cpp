/*
 * Copies the kick weight from the shared PlayerInput into a label each frame, as decimal text or
 * blank.
 */
#include "game/player/Kick_Timer.h"

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/core/Rounding.h"
#include "game/player/PlayerInput.h"

namespace game {

void Kick_Timer::onCreate() {
  // A label assigned beforehand is kept; otherwise the one on this object serves.
  if (!txt) txt = getComponent<eng::Text>();
}

void Kick_Timer::update() {
  eng::Text* label = txt.get();
  const PlayerInput* in = PlayerInput::SharedInstance.get();
  if (!label || !in) return;
  std::string shown = in->kick > 0 ? DecimalText(in->kick) : std::string();
  if (label->text != shown) label->setText(std::move(shown));
}

}  // namespace game
