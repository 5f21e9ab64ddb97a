#pragma once
// What the animator and the clip player share: binding a curve's target once, reading and writing
// one animated value, blending two values, and moving a clip's time while collecting the events
// crossed on the way.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"

namespace eng::anim {

// A resolved target: raw pointers for speed, and the life block of what they point into so a
// destroyed bone or renderer is skipped instead of written.
struct BoundTarget {
  std::shared_ptr<Tracked::Life> life;
  Transform* transform = nullptr;
  Object* object = nullptr;
  void* field = nullptr;  // Color*, std::string* or float*
  bool alive() const { return life && life->alive; }
};

// Finds the target below root; on failure logs once per (context, path, property) and returns an
// empty target.
BoundTarget bind(Object* root, const std::string& path, ClipProperty p, const std::string& field,
                 const std::string& context);

// The target's current value (sprite: via readSprite).
Vec4 read(const BoundTarget& t, ClipProperty p);
const std::string* readSprite(const BoundTarget& t);

// Writes the masked components; leaves the rest of the property as it is. Skips equal values.
void write(const BoundTarget& t, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite);
// The same on the pointer rawTarget gives (the caller checks the target is alive).
inline void writeTo(void* target, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite);
// What a property of a bound target is written through: its Transform, Object or field.
void* rawTarget(const BoundTarget& t, ClipProperty p);

// a towards b by f; angles take the short way round; discrete values switch at half way.
Vec4 blend(ClipProperty p, const Vec4& a, const Vec4& b, float f);
// The same for the components in mask only; the others are a's (they are never written).
Vec4 blend(ClipProperty p, uint8_t mask, const Vec4& a, const Vec4& b, float f);

// Moves clip time t by d seconds of clip time (negative: backwards). Looping clips wrap, the others
// stop at an end. Every event crossed is appended to out (in the order crossed) once per crossing;
// a fresh start also fires events sitting exactly at t. A step that is not a finite number (a speed
// computed from a NaN) holds the time where it is. Returns the new time.
float advance(const AnimationClip& clip, float t, float d, bool fresh, std::vector<const ClipEvent*>* out);

// ---- the write pass, inline for the common 2D bone ----

// The quaternion (w, 0, 0, z) made with one store: the setter reads it back whole at once, and a
// value built from two half stores cannot be forwarded to that read, which then waits for both to
// reach the cache (a stall on every bone).
inline Quat zTurn(float w, float z) {
#if defined(__GNUC__) && !defined(GLM_FORCE_QUAT_DATA_WXYZ)
  typedef float F4 __attribute__((vector_size(16)));
  static_assert(sizeof(Quat) == sizeof(F4));
  const F4 v = {0, 0, z, w};  // glm keeps x, y, z, w
  Quat q;
  std::memcpy(&q, &v, sizeof q);
  return q;
#else
  return Quat(w, 0, 0, z);
#endif
}

// A bone that turns about z only (it has no x or y turn now): sets the turn from the angle in
// degrees, no Euler decomposition. False when the bone has an x or y turn (the caller merges).
inline bool writeZTurn(Transform& tr, float deg) {
  const Quat& cur = tr.localRotation();
  if (cur.x != 0 || cur.y != 0) return false;
  const float h = deg * kDeg2Rad * 0.5f;
  const Quat q = zTurn(std::cos(h), std::sin(h));
  if (q != cur) tr.setLocalRotation(q);
  return true;
}

void writeOther(void* target, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite);

inline void writeTo(void* target, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite) {
  if (p == ClipProperty::Rotation && mask == 0b100 && writeZTurn(*static_cast<Transform*>(target), v.z)) return;
  writeOther(target, p, mask, v, sprite);
}

}  // namespace eng::anim
