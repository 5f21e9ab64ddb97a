#pragma once
// A mask area for sprites whose maskInteraction is not None: the rectangle of its sprite (pivot
// and size from the SVG) or, with no sprite, a size x size box centred on the object, at the
// object's full world pose. Sprites that are visible inside masks show only their parts inside
// some mask; sprites visible outside masks lose the parts that any mask covers.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

template <class T>
class SlotList;

class SpriteMask : public Component {
 public:
  std::string sprite;   // assets/sprites path without the extension; empty: use size
  Vec2 size{1, 1};      // world units, when there is no sprite

  // The four corners in world space (counter-clockwise in the mask's own frame).
  void corners(Vec2 out[4]) const;

  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;
};

}  // namespace eng
