#pragma once
// On the root of a pooled grenade: where the thrower finds its fuse.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Grenade;

class Grenade_Handler : public eng::Component {
 public:
  eng::Ref<game::Grenade> grenade;
};

}  // namespace game
