/*
 * Builds the text each frame from the shared player input and writes the label only when it
 * differs, so an unchanged number costs no setText. A count below zero reads "0"; a finished
 * cooldown gives an empty text.
 */
#include "game/weapons/Grenade_Timer.h"

#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/core/Rounding.h"
#include "game/player/PlayerInput.h"

namespace game {

void Grenade_Timer::onCreate() {
  if (!txt) txt = getComponent<eng::Text>();
}

void Grenade_Timer::update() {
  eng::Text* label = txt.get();
  const PlayerInput* in = PlayerInput::SharedInstance.get();
  if (!label || !in) return;
  std::string shown;
  if (count)
    shown = in->grenande_count <= 0 ? "0" : std::to_string(in->grenande_count);
  else if (in->Cooldown > 0)
    shown = DecimalText(in->Cooldown);
  if (label->text != shown) label->setText(std::move(shown));
}

}  // namespace game
