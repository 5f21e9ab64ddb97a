#pragma once
// The cut-healing part of a destructible sprite. Severed pieces here are whole limb sprites that
// come off at their joints and show wound sprites; nothing carves sprite pixels, so there are no
// cuts to heal. The component exists so the walkers' death events can switch it off.
#include "engine/core/component.h"

namespace game {

class Cut_Healer : public eng::Component {
 public:
  // Seconds a cut takes to close once carving exists; kept as the scene's setting.
  float healDelay = 0.5f;
};

}  // namespace game
