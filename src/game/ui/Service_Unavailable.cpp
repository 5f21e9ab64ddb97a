#include "game/ui/Service_Unavailable.h"

#include "engine/core/object.h"

namespace game {

Service_Unavailable::Service_Unavailable() {
  expose("Enable", [this] { Enable(); });
  expose("Disable", [this] { Disable(); });
}

void Service_Unavailable::onStart() {
  SharedInstance = this;
  // Hidden until a probe goes unanswered: a slow first answer is no reason to say offline.
  object()->setActive(false);
}

void Service_Unavailable::Enable() { object()->setActive(true); }
void Service_Unavailable::Disable() { object()->setActive(false); }

}  // namespace game
