#pragma once
// A polyline with a width and a colour (tracers, laser beams, ropes). Points are world positions,
// or positions in the object's space (full world matrix, flattened to the screen) when
// useWorldSpace is false. Interior corners are mitred (bevelled past a limit).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

template <class T>
class SlotList;

class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;
  float width = 0.05f;     // world units
  float endWidth = -1;     // negative: the same as width (a taper when set)
  Color color{1, 1, 1, 1};
  std::optional<Color> endColor;  // a gradient along the line when set
  bool useWorldSpace = true;
  int sortingOrder = 0;
  bool lit = true;  // tinted by the global light like a sprite

  int positionCount() const { return static_cast<int>(points.size()); }
  void setPositionCount(int n) { points.resize(n > 0 ? static_cast<size_t>(n) : 0, Vec3(0.0f)); }
  // Out-of-range indices are ignored.
  void setPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
  }
  Vec3 getPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[static_cast<size_t>(index)] : Vec3(0.0f);
  }
  void setPositions(const std::vector<Vec3>& p) { points = p; }

  // The points in world space (flattened use: x and y).
  Vec3 worldPoint(int index) const;

  void onEnable() override;
  void onDisable() override;
  // --dump: "points" as "x0,y0;x1,y1" (world x and y).
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;
};

}  // namespace eng
