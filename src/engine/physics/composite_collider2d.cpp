/*
 * Keeps a list of cleaned local paths and turns them into collision pieces on demand. Edits to the
 * paths or the mode call shapeChanged(), after which shapePieces() either cuts each path into
 * convex polygons or traces one outline round them all. The queries work from the paths and the
 * transform instead of the fixtures. Paths are stored without the offset, so each reader adds it.
 */
#include "engine/physics/composite_collider2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/object.h"

namespace eng {

void CompositeCollider2D::setGeometryType(GeometryType g) {
  if (g == geometry_) return;
  geometry_ = g;
  shapeChanged();
}

void CompositeCollider2D::addPath(std::vector<Vec2> path) {
  std::vector<Vec2> clean = geom::cleanPath(path, b2_linearSlop);
  // A path that cleans down to fewer than three corners is dropped, and the shape is not rebuilt.
  if (clean.size() < 3) return;
  paths_.push_back(std::move(clean));
  shapeChanged();
}

void CompositeCollider2D::addBox(Vec2 center, Vec2 size) {
  // The absolute value keeps the corners counter-clockwise for a negative size. Center (1, 2) and
  // size (4, -2) give h = (2, 1) and corners (-1, 1), (3, 1), (3, 3), (-1, 3).
  Vec2 h = glm::abs(size) * 0.5f;
  addPath({center + Vec2(-h.x, -h.y), center + Vec2(h.x, -h.y), center + Vec2(h.x, h.y), center + Vec2(-h.x, h.y)});
}

void CompositeCollider2D::clearPaths() {
  if (paths_.empty()) return;
  paths_.clear();
  shapeChanged();
}

std::vector<std::vector<Vec2>> CompositeCollider2D::worldPaths() const {
  std::vector<std::vector<Vec2>> out;
  const Transform& t = transform();
  Vec2 o = offset();
  for (const auto& path : paths_) {
    std::vector<Vec2> w;
    w.reserve(path.size());
    for (Vec2 p : path) w.push_back(Vec2(t.transformPoint(Vec3(p + o, 0.0f))));
    out.push_back(std::move(w));
  }
  return out;
}

void CompositeCollider2D::appendPathBounds(std::vector<Bounds2D>& out) const {
  const Transform& t = transform();
  Vec2 o = offset();
  for (const auto& path : paths_) {
    if (path.empty()) continue;
    Vec2 first(t.transformPoint(Vec3(path[0] + o, 0.0f)));
    Bounds2D b{first, first};
    for (Vec2 p : path) {
      Vec2 w(t.transformPoint(Vec3(p + o, 0.0f)));
      b.min = glm::min(b.min, w);
      b.max = glm::max(b.max, w);
    }
    out.push_back(b);
  }
}

bool CompositeCollider2D::containsPoint(Vec2 p) const {
  for (const auto& path : worldPaths())
    if (geom::pointInPolygon(p, path)) return true;
  return false;
}

Vec2 CompositeCollider2D::closestPoint(Vec2 p) const {
  auto paths = worldPaths();
  Vec2 best = p;
  float bestDistance = INFINITY;
  for (const auto& path : paths) {
    // Being inside any path settles it, since an outline point of one path may lie within another.
    if (geom::pointInPolygon(p, path)) return p;
    Vec2 q = geom::closestOnOutline(p, path);
    float d = glm::length(q - p);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  // Outside every path, the nearest outline point of any path lies on the union's outline.
  return best;
}

Bounds2D CompositeCollider2D::bounds() const {
  Bounds2D b;
  bool any = false;
  for (const auto& path : worldPaths())
    for (Vec2 p : path) {
      if (!any) {
        b.min = b.max = p;
        any = true;
      }
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  // With no paths the box is a single point at the object's position.
  if (!any) b.min = b.max = transform().position2();
  return b;
}

void CompositeCollider2D::shapePieces(std::vector<ShapePiece>& out) const {
  Vec2 o = offset();
  if (geometry_ == GeometryType::Polygons) {
    // Paths are cut one by one, so overlapping paths give overlapping polygons. A path that cannot
    // be triangulated adds none.
    for (const auto& path : paths_)
      for (auto& part : geom::convexPieces(path, b2_maxPolygonVertices, b2_linearSlop)) {
        ShapePiece p;
        p.kind = ShapePiece::Kind::Polygon;
        for (Vec2 v : part) p.points.push_back(v + o);
        out.push_back(std::move(p));
      }
    return;
  }
  // The outline of the union: edges shared with, or inside, another path are left out.
  ShapePiece edges;
  edges.kind = ShapePiece::Kind::Edges;
  edges.points = geom::unionOutline(paths_);
  for (Vec2& p : edges.points) p += o;
  out.push_back(std::move(edges));
}

}  // namespace eng
