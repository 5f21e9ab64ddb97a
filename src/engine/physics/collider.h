#pragma once
// The base of every 2D collider. A collider joins the body of the nearest Rigidbody2D on its object
// or an ancestor; with none it is a static shape of its own. Its shape lives in its object's local
// space (scale, mirroring and the offset apply) and is rebuilt when that space changes relative to
// the body. The object's layer decides what it touches (see PhysicsWorld's layer matrix).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_types.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// A piece's points: up to eight inline (any polygon Box2D takes), so shapes rebuilt as bodies are
// spawned, moved or turned need no heap; longer lists (outlines) move to the heap.
class PiecePoints {
 public:
  static constexpr size_t kInline = 8;
  PiecePoints() = default;
  PiecePoints(std::initializer_list<Vec2> l) { *this = l; }
  PiecePoints& operator=(std::initializer_list<Vec2> l) {
    clear();
    for (Vec2 p : l) push_back(p);
    return *this;
  }
  PiecePoints& operator=(const std::vector<Vec2>& v) {
    clear();
    for (Vec2 p : v) push_back(p);
    return *this;
  }
  void push_back(Vec2 p) {
    if (more_.empty() && n_ < kInline) {
      inline_[n_++] = p;
      return;
    }
    if (more_.empty()) more_.assign(inline_, inline_ + n_);
    more_.push_back(p);
    ++n_;
  }
  void clear() {
    n_ = 0;
    more_.clear();
  }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  Vec2* data() { return more_.empty() ? inline_ : more_.data(); }
  const Vec2* data() const { return more_.empty() ? inline_ : more_.data(); }
  Vec2* begin() { return data(); }
  Vec2* end() { return data() + n_; }
  const Vec2* begin() const { return data(); }
  const Vec2* end() const { return data() + n_; }
  Vec2& operator[](size_t i) { return data()[i]; }
  const Vec2& operator[](size_t i) const { return data()[i]; }

 private:
  Vec2 inline_[kInline];
  size_t n_ = 0;
  std::vector<Vec2> more_;
};

// One convex part of a collider's outline, in the collider object's local space.
struct ShapePiece {
  enum class Kind { Circle, Polygon, Edges };
  Kind kind = Kind::Polygon;
  Vec2 center{0.0f};
  // Circles: the radius. Polygons: a rounding round every side (a capsule is a thin box rounded by
  // its radius); 0 for sharp corners.
  float radius = 0;
  // The local direction the radius is measured along when the space is scaled unevenly
  // (zero: the larger scale).
  Vec2 radiusAxis{0.0f};
  // Polygon: convex, at most 8 points. Edges: pairs of points, each a two-sided segment.
  PiecePoints points;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  const PhysicsMaterial2D& material() const { return material_; }
  void setMaterial(const PhysicsMaterial2D& m);
  float friction() const { return material_.friction; }
  void setFriction(float f);
  float bounciness() const { return material_.bounciness; }
  void setBounciness(float b);

  // The body this collider is part of (nullptr when it is a static shape of its own).
  Rigidbody2D* attachedRigidbody() const;
  // True while its shapes take part in the simulation and queries.
  bool inWorld() const { return !fixtures_.empty(); }
  uint32_t id() const { return id_; }

  // World-space questions about the shapes as last synced with the world.
  bool overlapPoint(Vec2 worldPoint) const;
  // The nearest point of the shapes (the point itself when inside).
  virtual Vec2 closestPoint(Vec2 worldPoint) const;
  virtual Bounds2D bounds() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onLayerChanged() override;

 protected:
  // The outline in local space with the offset applied.
  virtual void shapePieces(std::vector<ShapePiece>& out) const = 0;
  // Call after changing anything shapePieces reads.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  PhysicsWorld& world();

  Vec2 offset_{0.0f};
  bool trigger_ = false;
  PhysicsMaterial2D material_;
  uint32_t id_;

  // World state, kept by PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;  // attached body component, if any
  BodyHandle* body_ = nullptr;        // the Box2D body its fixtures are on
  bool ownsBody_ = false;             // body_ is its own static body
  std::vector<FixtureHandle*> fixtures_;
  // The broad-phase records of its fixtures (one each: every shape we make has one child), found
  // when they are first refitted; they live as long as the fixtures and go with them.
  std::vector<ProxyHandle*> proxies_;
  geom::Affine2 toBody_;              // local space -> body frame, as built
  uint64_t syncedStamp_ = 0;
  int layer_ = 0;                     // as the contact filter last saw it (synced each step)
  uint32_t layerBitNow_ = 0;          // its object's layer now, for queries that ask between steps
  int worldIndex_ = -1;               // in PhysicsWorld::colliders_
  int trackedIndex_ = -1;             // in PhysicsWorld::tracked_ (not on its body's object)
  bool pending_ = false;              // waiting to join the world
  bool dirty_ = false;                // shapes must be rebuilt
  bool rebuilding_ = false;           // contacts lost now may come back in the next step
  uint64_t queryMark_ = 0;            // last query that reported it
  std::vector<uint32_t> ignoredWith_;  // partners of ignored pairs, to forget them on destruction
};

}  // namespace eng
