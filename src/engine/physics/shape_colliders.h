#pragma once
// The plain collider shapes: box, circle, capsule and polygon.
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider2D : public Collider {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

 protected:
  void shapePieces(std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void shapePieces(std::vector<ShapePiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

// A rectangle with round ends along its direction (width x height); the ends' diameter is the size
// across the direction. When the size along the direction is not longer than that, it is a circle
// whose diameter is the smaller side.
class CapsuleCollider2D : public Collider {
 public:
  enum class Direction { Vertical, Horizontal };
  CapsuleCollider2D() = default;
  CapsuleCollider2D(Vec2 size, Direction d) : size_(size), direction_(d) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Direction direction() const { return direction_; }
  void setDirection(Direction d);

 protected:
  void shapePieces(std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  Direction direction_ = Direction::Vertical;
};

// One or more simple polygons (convex or not, any winding); each is split into convex pieces.
class PolygonCollider2D : public Collider {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vec2> points) { setPoints(std::move(points)); }
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void setPoints(std::vector<Vec2> points);
  void setPaths(std::vector<std::vector<Vec2>> paths);

 protected:
  void shapePieces(std::vector<ShapePiece>& out) const override;

 private:
  void rebuildPieces();
  std::vector<std::vector<Vec2>> paths_;
  std::vector<std::vector<Vec2>> pieces_;  // convex, cached per change of the paths
};

}  // namespace eng
