#pragma once
// The grenade read-outs under the grenade button: with `count`, how many grenades are left ("0"
// when none); without, the throw cooldown while it runs, else nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace game {

class Grenade_Timer : public eng::Component {
 public:
  eng::Ref<eng::Text> txt;
  bool count = false;

  void onCreate() override;
  void update() override;
};

}  // namespace game
