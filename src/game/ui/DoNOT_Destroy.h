#pragma once
// Marks its object (with the whole hierarchy of its root) to survive scene loads.
#include "engine/core/component.h"

namespace game {

class DoNOT_Destroy : public eng::Component {
 public:
  void onCreate() override;
};

}  // namespace game
