#pragma once
// Plane geometry the physics module needs around Box2D: 2D affine maps, convex hulls, splitting a
// simple polygon into convex pieces Box2D accepts, and point queries on polygons.
#include <vector>

#include "engine/core/math.h"

namespace eng::geom {

inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// x' = c0 * x + c1 * y + t.
struct Affine2 {
  Vec2 c0{1, 0}, c1{0, 1}, t{0, 0};
  Vec2 apply(Vec2 p) const { return c0 * p.x + c1 * p.y + t; }
  Vec2 applyDir(Vec2 d) const { return c0 * d.x + c1 * d.y; }
  float det() const { return cross(c0, c1); }
  bool near(const Affine2& o, float eps) const;
};

// Twice the signed area (positive for counter-clockwise).
float signedArea2(const std::vector<Vec2>& poly);

// Counter-clockwise hull without collinear points; points closer than `weld` count as one.
// Fewer than three points when the input has no area.
std::vector<Vec2> convexHull(std::vector<Vec2> points, float weld);
// The same into `hull`, sorting `points` in place and using `scratch`: no allocation once the
// lists have grown.
void convexHull(std::vector<Vec2>& points, float weld, std::vector<Vec2>& scratch, std::vector<Vec2>& hull);

// Drops repeated and collinear vertices of a closed path and makes it counter-clockwise.
std::vector<Vec2> cleanPath(const std::vector<Vec2>& path, float weld);
void cleanPath(const std::vector<Vec2>& path, float weld, std::vector<Vec2>& out);

bool isConvexCCW(const std::vector<Vec2>& poly);

// Convex counter-clockwise pieces of at most maxVertices each that cover a simple polygon (any
// winding). Empty when the polygon is degenerate or self-intersecting beyond repair.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& polygon, int maxVertices, float weld);

// The outline of the union of closed counter-clockwise paths, as segments (pairs of points): the
// parts of each path's edges that face the outside of every other path.
std::vector<Vec2> unionOutline(const std::vector<std::vector<Vec2>>& paths);

// Even-odd rule; points on an edge count as inside.
bool pointInPolygon(Vec2 p, const std::vector<Vec2>& poly);

Vec2 closestOnSegment(Vec2 p, Vec2 a, Vec2 b);

// The nearest point of a closed path's outline.
Vec2 closestOnOutline(Vec2 p, const std::vector<Vec2>& poly);

}  // namespace eng::geom
