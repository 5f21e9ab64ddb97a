#pragma once
// A union of polygons (paths in the object's local space). Solid in Polygons mode; only its outline
// collides in Outlines mode, which suits an area that things move inside (a camera's confining
// area). Its geometric queries answer for the union of the paths and work whether or not the
// collider takes part in the simulation.
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class CompositeCollider2D : public Collider {
 public:
  enum class GeometryType { Outlines, Polygons };

  GeometryType geometryType() const { return geometry_; }
  void setGeometryType(GeometryType g);

  // Counter-clockwise, cleaned of repeated and collinear points.
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void addPath(std::vector<Vec2> path);
  void addBox(Vec2 center, Vec2 size);
  void clearPaths();

  // True when the world point is inside (or on) any path.
  bool containsPoint(Vec2 worldPoint) const;
  // The point itself when inside, else the nearest point of the union's outline.
  Vec2 closestPoint(Vec2 worldPoint) const override;
  Bounds2D bounds() const override;
  // The paths in world space.
  std::vector<std::vector<Vec2>> worldPaths() const;
  // Appends the world bounds of each non-empty path (a camera confiner reads them every frame:
  // no lists are made).
  void appendPathBounds(std::vector<Bounds2D>& out) const;

 protected:
  void shapePieces(std::vector<ShapePiece>& out) const override;

 private:
  GeometryType geometry_ = GeometryType::Outlines;
  std::vector<std::vector<Vec2>> paths_;
};

}  // namespace eng
