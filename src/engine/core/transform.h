#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
//
// World matrix = parent world * T * R * S (3D, like a scene editor's transforms). Seen in the
// screen plane, an object is *mirrored* when its flattened x and y axes have a negative
// determinant: an odd number of negative x scales or 180-degree turns about the vertical axis
// above it. Its *world rotation* R is then the rotation with world = T * R * M * S, M the mirror,
// so a bone's world angle is the angle of its mirrored image and physics limbs that copy bone
// angles follow a mirrored skeleton.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Object;

class Transform : public Tracked {
 public:
  explicit Transform(Object* owner) : object_(owner) {}
  ~Transform() override;

  Object* object() const { return object_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(i); }
  // A descendant by name, or a path of names joined by '/'; nullptr when there is none.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform* ancestor) const;
  int siblingIndex() const;

  // Re-parenting keeps the world position, rotation and mirroring unless keepWorld is false.
  void setParent(Transform* parent, bool keepWorld = true);

  // Local pose.
  const Vec3& localPosition() const { return localPos_; }
  const Quat& localRotation() const { return localRot_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return toEulerDeg(localRot_); }
  void setLocalPosition(const Vec3& p);
  void setLocalPosition(const Vec2& p) { setLocalPosition(Vec3(p, localPos_.z)); }
  void setLocalRotation(const Quat& q);
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(eulerDeg(deg)); }
  void setLocalScale(const Vec3& s);

  // World pose.
  Vec3 position() const;
  Vec2 position2() const { return Vec2(position()); }
  void setPosition(const Vec3& p);
  void setPosition(const Vec2& p) { setPosition(Vec3(p, position().z)); }
  Quat rotation() const;
  void setRotation(const Quat& worldRotation);
  Vec3 eulerAngles() const { return toEulerDeg(rotation()); }
  void setEulerAngles(const Vec3& deg) { setRotation(eulerDeg(deg)); }
  // The world rotation's angle about z in degrees, -180..180.
  float angle() const;
  void setAngle(float degrees) { setRotation(eulerDeg(0, 0, degrees)); }
  bool mirrored() const;
  // World scale: the lengths of the world axes, x negative when mirrored.
  Vec3 lossyScale() const;
  // Axes of the world rotation.
  Vec3 right() const;
  Vec3 up() const;
  Vec3 forward() const;

  const Mat4& worldMatrix() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const;

  // Both poses at once (cheaper than two calls).
  void setPositionAndRotation(const Vec3& p, const Quat& r);

  // Increases whenever this transform is moved by code. Physics compares the largest stamp on the
  // way to the root with what it last synced to decide whether a body must teleport.
  uint64_t ownMoveStamp() const { return moveStamp_; }
  uint64_t moveStampToRoot() const;
  // A watched transform keeps moveStampToRoot() at hand: a move by code pushes its stamp down to
  // the watched transforms below, so a reader that asks every step (a body) walks nothing. The push
  // only descends into subtrees that hold a watcher. Watches are counted; unwatch once per watch.
  void watchMoves();
  void unwatchMoves();
  // moveStampToRoot(), valid while watched.
  uint64_t watchedMoveStamp() const { return watchedStamp_; }
  // Counts every move of every transform: equal readings mean nothing moved in between.
  static uint64_t moveCount();

  // Physics writes a body's pose through this: it moves this object (and so its children) without
  // counting as a move by code.
  void setWorldPoseFromPhysics(const Vec2& position, float angleDeg);
  // The same, given the angle's cosine and sine as well (a physics body keeps them).
  void setWorldPoseFromPhysics(const Vec2& position, float angleDeg, const Vec2& cosSin);

 private:
  friend class Object;
  void markDirty();
  void touched();
  void pushStamp(uint64_t stamp);
  void addWatchersToPath(int n);
  void updateWorld() const;
  void placeAt(const Vec3& worldPosition);
  void applyWorldRotation(const Quat& worldRotation, bool targetMirrored);
  bool setPlanarPoseFromPhysics(const Vec2& position, const Vec2& cosSin);

  Object* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_{0.0f};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  uint64_t moveStamp_ = 0;
  uint64_t watchedStamp_ = 0;
  int watchers_ = 0;       // on this transform
  int watchersBelow_ = 0;  // on this transform and its descendants

  mutable bool worldDirty_ = true;
  mutable Mat4 world_{1.0f};
};

}  // namespace eng
