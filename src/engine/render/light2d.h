#pragma once
// 2D lights. The global light tints every lit world sprite, line and particle by colour x
// intensity (the interface is never tinted); with no global light the world is drawn as it is.
// A point light lights lit things within its radius (added to the global light, falling off to
// the edge) and draws a soft additive glow (the muzzle flash).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

template <class T>
class SlotList;

class Light2D : public Component {
 public:
  enum class Type { Global, Point };

  Type type = Type::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float radius = 2;          // point lights: world units at which the light ends (outer radius)
  float glow = 0.6f;         // point lights: strength of the additive halo (0 = lighting only)

  // The colour a global light tints with: colour x intensity (alpha 1).
  Color tint() const;
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;
};

}  // namespace eng
