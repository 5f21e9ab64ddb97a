#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace eng {
namespace {
uint64_t g_moveCounter = 0;

float det2(const Mat4& m) { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }
float det3(const Mat4& m) { return glm::determinant(glm::mat3(m)); }

bool isMirrored(const Mat4& m) {
  float d = det2(m);
  if (std::fabs(d) > 1e-6f) return d < 0;
  return det3(m) < 0;  // edge-on (tilted 90 degrees): fall back to the 3D handedness
}

// The world rotation R with world = T * R * M * S.
glm::mat3 rotationOf(const Mat4& m) {
  Vec3 c0 = Vec3(m[0]), c1 = Vec3(m[1]);
  float l0 = glm::length(c0), l1 = glm::length(c1);
  if (l0 < 1e-12f || l1 < 1e-12f) return glm::mat3(1.0f);
  c0 /= l0;
  if (isMirrored(m)) c0 = -c0;
  c1 = c1 - glm::dot(c1, c0) * c0;
  float l1o = glm::length(c1);
  c1 = l1o < 1e-12f ? Vec3(-c0.y, c0.x, 0) : c1 / l1o;
  return glm::mat3(c0, c1, glm::cross(c0, c1));
}

// The orthogonal part of a parent's world matrix (columns normalized; may be improper).
glm::mat3 frameOf(const Mat4& m) {
  glm::mat3 q(m);
  for (int i = 0; i < 3; ++i) {
    float l = glm::length(q[i]);
    if (l > 1e-12f) q[i] /= l;
  }
  return q;
}
}  // namespace

Transform::~Transform() = default;

Transform* Transform::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->object_->name == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(this)) return;  // would make a cycle
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasMirrored = mirrored();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  if (watchersBelow_ && parent_) parent_->addWatchersToPath(-watchersBelow_);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (watchersBelow_ && parent_) parent_->addWatchersToPath(watchersBelow_);
  markDirty();
  if (keepWorld) {
    // Local scale so that the world scale and mirroring stay as they were.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    bool parentMirrored = parent_ && parent_->mirrored();
    Vec3 s = ws;
    s.x = std::fabs(ws.x);
    for (int i = 0; i < 3; ++i) s[i] /= (std::fabs(ps[i]) > 1e-12f ? std::fabs(ps[i]) : 1.0f);
    if (wasMirrored != parentMirrored) s.x = -s.x;
    localScale_ = s;
    markDirty();
    applyWorldRotation(wr, wasMirrored);
    markDirty();
    setPosition(wp);
  }
  touched();
  object_->onParentChanged();
}

void Transform::markDirty() {
  if (worldDirty_) return;  // a dirty transform's descendants are dirty already
  worldDirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::touched() {
  moveStamp_ = ++g_moveCounter;
  if (watchersBelow_) pushStamp(moveStamp_);
}

// The newest stamp is the largest, so it is the largest on the way to the root of everything below.
void Transform::pushStamp(uint64_t stamp) {
  if (watchers_) watchedStamp_ = stamp;
  for (Transform* c : children_)
    if (c->watchersBelow_) c->pushStamp(stamp);
}

void Transform::addWatchersToPath(int n) {
  for (Transform* t = this; t; t = t->parent_) t->watchersBelow_ += n;
}

void Transform::watchMoves() {
  if (watchers_++ == 0) watchedStamp_ = moveStampToRoot();
  addWatchersToPath(1);
}

void Transform::unwatchMoves() {
  if (watchers_ <= 0) return;
  --watchers_;
  addWatchersToPath(-1);
}

uint64_t Transform::moveCount() { return g_moveCounter; }

uint64_t Transform::moveStampToRoot() const {
  uint64_t s = 0;
  for (const Transform* t = this; t; t = t->parent_) s = std::max(s, t->moveStamp_);
  return s;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPos_ = p;
  markDirty();
  touched();
}
void Transform::setLocalRotation(const Quat& q) {
  localRot_ = glm::normalize(q);
  markDirty();
  touched();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
  touched();
}

void Transform::updateWorld() const {
  if (!worldDirty_) return;
  Mat4 local = glm::translate(Mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
               glm::scale(Mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->worldMatrix() * local : local;
  worldDirty_ = false;
}

const Mat4& Transform::worldMatrix() const {
  updateWorld();
  return world_;
}

Vec3 Transform::position() const { return Vec3(worldMatrix()[3]); }

void Transform::setPosition(const Vec3& p) {
  placeAt(p);
  touched();
}

void Transform::placeAt(const Vec3& p) {
  if (parent_) {
    localPos_ = Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(p, 1.0f));
  } else {
    localPos_ = p;
  }
  markDirty();
}

Quat Transform::rotation() const { return glm::quat_cast(rotationOf(worldMatrix())); }

float Transform::angle() const {
  // rotationOf's first column, worked out alone (limbs ask for this every step): the same
  // operations, so the same bits.
  const Mat4& m = worldMatrix();
  Vec3 c0 = Vec3(m[0]);
  const float l0 = glm::length(c0), l1 = glm::length(Vec3(m[1]));
  if (l0 < 1e-12f || l1 < 1e-12f) return 0;
  c0 /= l0;
  if (isMirrored(m)) c0 = -c0;
  return std::atan2(c0.y, c0.x) * kRad2Deg;
}

bool Transform::mirrored() const { return isMirrored(worldMatrix()); }

Vec3 Transform::lossyScale() const {
  const Mat4& m = worldMatrix();
  Vec3 s(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
  if (isMirrored(m)) s.x = -s.x;
  return s;
}

void Transform::applyWorldRotation(const Quat& wr, bool targetMirrored) {
  // Solve Q * Rl * own = R * Mx for the local rotation Rl: Q is the parent's frame, own the sign
  // of this object's x scale, Mx the mirror (x negated when the result must be mirrored) with a z
  // entry chosen so that Rl stays a proper rotation.
  glm::mat3 rw = rotationOf(glm::mat4_cast(glm::normalize(wr)));
  glm::mat3 q = parent_ ? frameOf(parent_->worldMatrix()) : glm::mat3(1.0f);
  float dq = glm::determinant(q) < 0 ? -1.0f : 1.0f;
  float ownSign = localScale_.x < 0 ? -1.0f : 1.0f;
  glm::mat3 own(1.0f);
  own[0][0] = ownSign;
  glm::mat3 m(1.0f);
  m[0][0] = targetMirrored ? -1.0f : 1.0f;
  m[2][2] = m[0][0] * dq * ownSign;
  glm::mat3 rl = glm::transpose(q) * rw * m * own;
  localRot_ = glm::normalize(glm::quat_cast(rl));
}

void Transform::setRotation(const Quat& worldRotation) {
  // A rotation that itself contains a turn about the vertical axis toggles the mirroring.
  bool target = mirrored() != isMirrored(glm::mat4_cast(glm::normalize(worldRotation)));
  applyWorldRotation(worldRotation, target);
  markDirty();
  touched();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& r) {
  bool target = mirrored() != isMirrored(glm::mat4_cast(glm::normalize(r)));
  applyWorldRotation(r, target);
  markDirty();
  setPosition(p);
}

namespace {
// The unit half-angle pair (cos h, sin h) of the angle h2 = 2h whose cosine and sine are
// proportional to (x, y): what (cos(atan2(y, x) / 2), sin(atan2(y, x) / 2)) gives, without the
// atan2, the cosine and the sine. Of the two equal forms, the one far from cancelling is used.
Vec2 halfTurn(float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (!(r > 1e-30f)) return Vec2(1, 0);  // no angle at all (atan2(0, 0) is 0)
  Vec2 h = x >= 0 ? Vec2(r + x, y) : Vec2(y, r - x);
  return h / std::sqrt(h.x * h.x + h.y * h.y);
}
}  // namespace

// Physics writes every awake body every step, so the usual case gets a direct path: the parent
// keeps the screen plane (no x or y tilt) and this object turns about z only, or is turned about the
// vertical axis. It gives what applyWorldRotation and setPosition would give, with no trigonometry:
// the body's own cosine and sine, and the local turn's half angle from its cosine and sine.
bool Transform::setPlanarPoseFromPhysics(const Vec2& p, const Vec2& cosSin) {
  const Mat4* pm = parent_ ? &parent_->worldMatrix() : nullptr;
  if (pm) {
    const Mat4& m = *pm;
    if (m[0][2] != 0 || m[1][2] != 0 || m[2][0] != 0 || m[2][1] != 0 || m[2][2] == 0) return false;
  }
  const Quat& r = localRot_;
  bool aboutZ = r.x == 0 && r.y == 0;
  bool turned = r.w == 0 && r.z == 0;  // half a turn about an axis in the plane
  if (!aboutZ && !turned) return false;
  // Mirroring now, as isMirrored(worldMatrix()) would see it.
  float parentDet = pm ? (*pm)[0][0] * (*pm)[1][1] - (*pm)[1][0] * (*pm)[0][1] : 1.0f;
  float det = parentDet * (turned ? -1.0f : 1.0f) * localScale_.x * localScale_.y;
  if (std::fabs(det) <= 1e-6f) return false;
  const bool mirroredNow = det < 0;
  // The parent's frame: its plane columns normalized (q) and the sign of its z axis.
  Vec2 q0(1, 0), q1(0, 1);
  float qz = 1;
  if (pm) {
    q0 = Vec2((*pm)[0][0], (*pm)[0][1]);
    q1 = Vec2((*pm)[1][0], (*pm)[1][1]);
    float l0 = glm::length(q0), l1 = glm::length(q1);
    if (l0 < 1e-12f || l1 < 1e-12f) return false;
    q0 /= l0;
    q1 /= l1;
    qz = (*pm)[2][2] < 0 ? -1.0f : 1.0f;
  }
  // As applyWorldRotation: local = q^T * Rz * M * own, with M's z entry keeping it proper.
  float dq = (q0.x * q1.y - q1.x * q0.y) * qz < 0 ? -1.0f : 1.0f;
  float own = localScale_.x < 0 ? -1.0f : 1.0f;
  float mx = mirroredNow ? -1.0f : 1.0f;
  const float c = cosSin.x, s = cosSin.y;
  float k = mx * own;
  // Rz * diag(k, 1): columns (k c, k s) and (-s, c); then q^T on the left.
  Vec2 col0(k * c, k * s), col1(-s, c);
  float b00 = glm::dot(q0, col0), b10 = glm::dot(q1, col0);
  float b01 = glm::dot(q0, col1), b11 = glm::dot(q1, col1);
  float bz = qz * mx * dq * own;
  Quat lr;
  if (bz > 0) {
    // A turn about z by atan2(b10 - b01, b00 + b11).
    Vec2 h = halfTurn(b00 + b11, b10 - b01);
    lr = Quat(h.x, 0, 0, h.y);
    if (std::fabs(lr.z) > std::fabs(lr.w) ? lr.z < 0 : lr.w < 0) lr = -lr;
  } else {
    // Half a turn about the axis in the plane at half of atan2(b10 + b01, b00 - b11).
    Vec2 h = halfTurn(b00 - b11, b10 + b01);
    lr = Quat(0, h.x, h.y, 0);
    if (std::fabs(lr.y) > std::fabs(lr.x) ? lr.y < 0 : lr.x < 0) lr = -lr;
  }
  // The position: the parent's plane map inverted; the local z (and so the world z) stays.
  Vec2 lp = p;
  if (pm) {
    const Mat4& m = *pm;
    float d2 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (std::fabs(d2) < 1e-12f) return false;
    Vec2 w = p - Vec2(m[3][0], m[3][1]);
    lp = Vec2(m[1][1] * w.x - m[1][0] * w.y, -m[0][1] * w.x + m[0][0] * w.y) / d2;
  }
  localRot_ = lr;
  localPos_.x = lp.x;
  localPos_.y = lp.y;
  markDirty();
  return true;
}

void Transform::setWorldPoseFromPhysics(const Vec2& p, float angleDeg) {
  const float a = angleDeg * kDeg2Rad;
  setWorldPoseFromPhysics(p, angleDeg, Vec2(std::cos(a), std::sin(a)));
}

void Transform::setWorldPoseFromPhysics(const Vec2& p, float angleDeg, const Vec2& cosSin) {
  if (setPlanarPoseFromPhysics(p, cosSin)) return;
  Vec3 pos(p, position().z);
  applyWorldRotation(eulerDeg(0, 0, angleDeg), mirrored());
  markDirty();
  placeAt(pos);  // not a move by code: no stamp
}

Vec3 Transform::right() const { return rotationOf(worldMatrix())[0]; }
Vec3 Transform::up() const { return rotationOf(worldMatrix())[1]; }
Vec3 Transform::forward() const { return rotationOf(worldMatrix())[2]; }

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}
Vec3 Transform::transformDirection(const Vec3& local) const {
  return glm::mat3_cast(rotation()) * local;
}

}  // namespace eng
