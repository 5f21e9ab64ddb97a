/*
 * Polls the shared PlayerInventory on every update and rewrites the label, which reads "Off" while
 * there is no inventory.
 */
#include "game/arsenal/NVG_Indicator.h"

#include "engine/ui/text.h"
#include "game/arsenal/PlayerInventory.h"

namespace game {

void NVG_Indicator::onCreate() {
  if (!txt) txt = getComponent<eng::Text>();
}

void NVG_Indicator::update() {
  eng::Text* t = txt.get();
  if (!t) return;
  const PlayerInventory* pi = PlayerInventory::SharedInstance.get();
  t->text = pi && pi->NVG ? "On" : "Off";
}

}  // namespace game
