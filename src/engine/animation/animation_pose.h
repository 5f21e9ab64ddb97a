#pragma once
// What the animator and the clip player share: binding a curve's target once, reading and writing
// one animated value, blending two values, and moving a clip's time while collecting the events
// crossed on the way.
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
void writeTo(void* target, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite);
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

}  // namespace eng::anim
