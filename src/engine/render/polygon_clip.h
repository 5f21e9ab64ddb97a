#pragma once
// Clipping of textured convex polygons against convex quads (sprite masks), in screen space.
// Each vertex carries its texture coordinate and colour, interpolated along cut edges.
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ClipVertex {
  Vec2 pos;
  Vec2 uv;
  Vec4 color;
};

// A convex polygon, at most 12 vertices (a quad cut by four half-planes has at most 8).
struct ClipPolygon {
  static constexpr int kMax = 12;
  ClipVertex v[kMax];
  int count = 0;
  float area() const;
};

// The part of poly inside the convex quad (any winding).
void clipInside(const ClipPolygon& poly, const Vec2 quad[4], ClipPolygon& out);
// The parts of poly outside the convex quad, as up to four convex pieces appended to out.
void clipOutside(const ClipPolygon& poly, const Vec2 quad[4], std::vector<ClipPolygon>& out);

}  // namespace eng
