/*
 * Turns collider settings into circles and convex polygons, appended to the caller's list in the
 * collider's own frame with the offset added. Setters call shapeChanged after storing a new value,
 * and the box, circle and capsule skip it when the value is the same. Polygons are cut into convex
 * parts when their paths are set, so shapePieces only has to shift the stored parts.
 */
#include "engine/physics/shape_colliders.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

void BoxCollider2D::setSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::shapePieces(std::vector<ShapePiece>& out) const {
  // A negative size gives the same box as a positive one.
  Vec2 h = glm::abs(size_) * 0.5f;
  ShapePiece p;
  p.kind = ShapePiece::Kind::Polygon;
  Vec2 o = offset();
  p.points = {o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)};
  out.push_back(std::move(p));
}

void CircleCollider2D::setRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  shapeChanged();
}

void CircleCollider2D::shapePieces(std::vector<ShapePiece>& out) const {
  ShapePiece p;
  p.kind = ShapePiece::Kind::Circle;
  p.center = offset();
  p.radius = std::fabs(radius_);
  out.push_back(std::move(p));
}

void CapsuleCollider2D::setSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

void CapsuleCollider2D::setDirection(Direction d) {
  if (d == direction_) return;
  direction_ = d;
  shapeChanged();
}

void CapsuleCollider2D::shapePieces(std::vector<ShapePiece>& out) const {
  Vec2 s = glm::abs(size_);
  bool vertical = direction_ == Direction::Vertical;
  float across = vertical ? s.x : s.y;
  float along = vertical ? s.y : s.x;
  Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);      // along the capsule
  Vec2 side = vertical ? Vec2(1, 0) : Vec2(0, 1);      // across it
  float r = across * 0.5f;
  float half = along * 0.5f - r;
  Vec2 o = offset();
  // No straight part is left: a vertical capsule of size (2, 1) becomes a circle of radius 0.5,
  // the smaller half extent.
  if (half <= 1e-6f) {
    ShapePiece c;
    c.kind = ShapePiece::Kind::Circle;
    c.center = o;
    c.radius = std::min(across, along) * 0.5f;
    c.radiusAxis = side;
    out.push_back(std::move(c));
    return;
  }
  // One fixture, not a box and two circles (three fixtures in every contact and query): a thin
  // box along the axis rounded by the radius. Its sides and ends lie where the capsule's do.
  const float w = std::min(b2_linearSlop, 0.25f * r);
  // Size (1, 2), vertical, has r = 0.5 and half = 0.5. With w = 0.005 the box reaches 0.005 across
  // and 0.505 along, and its rounding of 0.495 brings that to 0.5 and 1. Capping w at a quarter of
  // r keeps the box thin enough for capsuleOf to recognise small capsules.
  ShapePiece p;
  p.kind = ShapePiece::Kind::Polygon;
  p.radius = r - w;
  p.radiusAxis = side;
  const Vec2 a = axis * (half + w), s2 = side * w;
  p.points = {o - a - s2, o - a + s2, o + a + s2, o + a - s2};
  out.push_back(std::move(p));
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  paths_.clear();
  paths_.push_back(std::move(points));
  rebuildPieces();
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> paths) {
  paths_ = std::move(paths);
  rebuildPieces();
}

void PolygonCollider2D::rebuildPieces() {
  // Cleared before the paths are read, so a path that is refused leaves nothing of the old shape
  // behind.
  pieces_.clear();
  for (const auto& path : paths_) {
    if (path.empty()) continue;
    // A Box2D polygon holds at most b2_maxPolygonVertices corners, hence the limit on each part.
    auto parts = geom::convexPieces(path, b2_maxPolygonVertices, b2_linearSlop);
    if (parts.empty()) {
      log::warn("PolygonCollider2D: a path with no area or crossing itself is left out");
      // Only this path is dropped; the others still make up the shape.
      continue;
    }
    for (auto& part : parts) pieces_.push_back(std::move(part));
  }
  shapeChanged();
}

void PolygonCollider2D::shapePieces(std::vector<ShapePiece>& out) const {
  Vec2 o = offset();
  for (const auto& part : pieces_) {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Polygon;
    for (Vec2 v : part) p.points.push_back(v + o);
    out.push_back(std::move(p));
  }
}

}  // namespace eng
