#pragma once
// Draws everything below its object as one unit at its own sorting order: the renderers inside
// keep their orders among themselves, but against the rest of the world the group stands at
// `sortingOrder` (ties with other units by z, then by creation, as single renderers tie). A figure
// built from many parts can so stand behind another figure of the same parts, instead of the two
// interleaving part by part. The nearest enabled group above a renderer is the one it belongs to.
#include "engine/core/component.h"

namespace eng {

class SortingGroup : public Component {
 public:
  int sortingOrder = 0;

  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;
};

}  // namespace eng
