/*
 * Turns a curve's path and property into a pointer on a live object, then reads, blends and writes
 * values through it. bind fills a BoundTarget, rawTarget picks the one pointer the property needs,
 * and writeOther casts it back, so the same property has to be passed at each step. Numeric values
 * travel as a Vec4 whatever the property, with sprite names beside them as string pointers.
 * advance stands apart: it moves a clip's time and gathers the events on the way without touching
 * an object.
 */
#include "engine/animation/animation_pose.h"

#include <cmath>
#include <set>

#include "engine/animation/animation_targets.h"
#include "engine/core/log.h"

namespace eng::anim {
namespace {

const char* propertyName(ClipProperty p) {
  switch (p) {
    case ClipProperty::Rotation: return "rotation";
    case ClipProperty::Position: return "position";
    case ClipProperty::Scale: return "scale";
    case ClipProperty::Color: return "color";
    case ClipProperty::Sprite: return "sprite";
    case ClipProperty::Active: return "active";
    case ClipProperty::Float: return "float";
  }
  return "?";
}

// The set lasts as long as the program, so binding the same broken path again, for instance after
// a controller swap, stays silent.
void warnOnce(const std::string& context, const std::string& path, const std::string& what) {
  static std::set<std::string> said;
  std::string key = context + "|" + path + "|" + what;
  if (!said.insert(key).second) return;
  log::warn("Animation " + context + ": " + what + " at \"" + path + "\"; its keys are skipped");
}

}  // namespace

BoundTarget bind(Object* root, const std::string& path, ClipProperty p, const std::string& field,
                 const std::string& context) {
  BoundTarget t;
  Object* o = path.empty() ? root : root->findChild(path);
  if (!o) {
    warnOnce(context, path, "no object");
    return t;
  }
  switch (p) {
    case ClipProperty::Rotation:
    case ClipProperty::Position:
    case ClipProperty::Scale:
      t.transform = &o->transform();
      // The life block has to belong to what the pointer leads into: the transform here, and below
      // the object or the component that owns the field.
      t.life = o->transform().life();
      break;
    case ClipProperty::Active:
      t.object = o;
      t.life = o->life();
      break;
    case ClipProperty::Color:
    case ClipProperty::Sprite:
    case ClipProperty::Float: {
      FieldRef r = p == ClipProperty::Color    ? findColorField(o)
                   : p == ClipProperty::Sprite ? findSpriteField(o)
                                               : findFloatField(o, field);
      // Leaving before life is set keeps alive() false, which is how callers see that the bind
      // failed.
      if (!r.field) {
        warnOnce(context, path, std::string("nothing to key ") + (field.empty() ? propertyName(p) : field.c_str()));
        return t;
      }
      t.field = r.field;
      t.life = r.owner->life();
      break;
    }
  }
  return t;
}

Vec4 read(const BoundTarget& t, ClipProperty p) {
  switch (p) {
    case ClipProperty::Rotation: return Vec4(t.transform->localEulerAngles(), 0);
    case ClipProperty::Position: return Vec4(t.transform->localPosition(), 0);
    case ClipProperty::Scale: return Vec4(t.transform->localScale(), 0);
    case ClipProperty::Color: {
      const Color& c = *static_cast<const Color*>(t.field);
      return Vec4(c.r, c.g, c.b, c.a);
    }
    case ClipProperty::Active: return Vec4(t.object->activeSelf() ? 1.0f : 0.0f, 0, 0, 0);
    case ClipProperty::Float: return Vec4(*static_cast<const float*>(t.field), 0, 0, 0);
    case ClipProperty::Sprite: return Vec4(0.0f);
  }
  return Vec4(0.0f);
}

const std::string* readSprite(const BoundTarget& t) { return static_cast<const std::string*>(t.field); }

namespace {
// Bit i of the mask picks component i. With cur (1, 2, 3), v (9, 8, 7) and mask 0b010 the result
// is (1, 8, 3).
Vec3 merge(const Vec3& cur, const Vec4& v, uint8_t mask) {
  Vec3 r = cur;
  for (int i = 0; i < 3; ++i)
    if (mask & (1u << i)) r[i] = v[i];
  return r;
}
}  // namespace

void* rawTarget(const BoundTarget& t, ClipProperty p) {
  switch (p) {
    case ClipProperty::Rotation:
    case ClipProperty::Position:
    case ClipProperty::Scale: return t.transform;
    case ClipProperty::Active: return t.object;
    case ClipProperty::Color:
    case ClipProperty::Sprite:
    case ClipProperty::Float: return t.field;
  }
  return nullptr;
}

void write(const BoundTarget& t, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite) {
  writeTo(rawTarget(t, p), p, mask, v, sprite);
}

void writeOther(void* target, ClipProperty p, uint8_t mask, const Vec4& v, const std::string* sprite) {
  switch (p) {
    case ClipProperty::Rotation: {
      Transform& tr = *static_cast<Transform*>(target);
      if (mask == 0b100 && writeZTurn(tr, v.z)) break;
      const Quat& cur = tr.localRotation();
      Quat q;
      // With all three angles keyed the current rotation plays no part, so it need not be split
      // into Euler angles.
      if ((mask & 0b111) == 0b111) {
        q = eulerDeg(Vec3(v));
      } else {
        q = eulerDeg(merge(tr.localEulerAngles(), v, mask));
      }
      if (q != cur) tr.setLocalRotation(q);
      break;
    }
    case ClipProperty::Position: {
      Transform& tr = *static_cast<Transform*>(target);
      Vec3 n = merge(tr.localPosition(), v, mask);
      if (n != tr.localPosition()) tr.setLocalPosition(n);
      break;
    }
    case ClipProperty::Scale: {
      Transform& tr = *static_cast<Transform*>(target);
      Vec3 n = merge(tr.localScale(), v, mask);
      if (n != tr.localScale()) tr.setLocalScale(n);
      break;
    }
    case ClipProperty::Color: {
      Color& c = *static_cast<Color*>(target);
      if (mask & 1) c.r = v.x;
      if (mask & 2) c.g = v.y;
      if (mask & 4) c.b = v.z;
      if (mask & 8) c.a = v.w;
      break;
    }
    case ClipProperty::Sprite: {
      auto& s = *static_cast<std::string*>(target);
      // A null sprite means there is no name to write, and the current one stays.
      if (sprite && s != *sprite) s = *sprite;
      break;
    }
    case ClipProperty::Active: {
      const bool on = v.x >= 0.5f;
      Object& o = *static_cast<Object*>(target);
      if (o.activeSelf() != on) o.setActive(on);
      break;
    }
    case ClipProperty::Float:
      *static_cast<float*>(target) = v.x;
      break;
  }
}

// Angles go by their difference, not their values: from 350 to 10 degrees at f = 0.5 the short way
// is +20, which gives 360, where a plain mix would give 180. The result may leave the 0 to 360
// range.
Vec4 blend(ClipProperty p, const Vec4& a, const Vec4& b, float f) {
  if (f <= 0) return a;
  if (f >= 1) return b;
  if (isDiscrete(p)) return f >= 0.5f ? b : a;
  if (p == ClipProperty::Rotation)
    return Vec4(a.x + deltaAngleDeg(a.x, b.x) * f, a.y + deltaAngleDeg(a.y, b.y) * f,
                a.z + deltaAngleDeg(a.z, b.z) * f, 0);
  return a + (b - a) * f;
}

Vec4 blend(ClipProperty p, uint8_t mask, const Vec4& a, const Vec4& b, float f) {
  if (p != ClipProperty::Rotation || f <= 0 || f >= 1) return blend(p, a, b, f);
  // A bone that only turns about z has one angle to take the short way, not three.
  Vec4 r = a;
  for (int i = 0; i < 3; ++i)
    if (mask & (1u << i)) r[i] = a[i] + deltaAngleDeg(a[i], b[i]) * f;
  r.w = 0;
  return r;
}

namespace {

constexpr int kMaxPassesPerStep = 8;
// Frame times summed in floats fall a hair short of a clip's end (60 steps of 1/60 make 0.9999996):
// this close counts as there, so a 1 s clip ends on the 60th frame.
constexpr float kEndSlack = 1e-5f;  // a tiny looping clip under a huge step fires each event at most this often

// Events with time in (lo, hi], or [lo, hi] when the low end is included, ascending.
void emitForward(const AnimationClip& c, float lo, float hi, bool includeLo, std::vector<const ClipEvent*>* out) {
  if (!out) return;
  // The events have to be stored in ascending time for the output to follow the order crossed; the
  // backward version walks the same list from its end.
  for (const ClipEvent& e : c.events)
    if ((e.time > lo || (includeLo && e.time == lo)) && e.time <= hi) out->push_back(&e);
}

// Events with time in [lo, hi), or [lo, hi] when the high end is included, descending.
void emitBackward(const AnimationClip& c, float lo, float hi, bool includeHi, std::vector<const ClipEvent*>* out) {
  if (!out) return;
  for (auto it = c.events.rbegin(); it != c.events.rend(); ++it)
    if (it->time >= lo && (it->time < hi || (includeHi && it->time == hi))) out->push_back(&*it);
}

}  // namespace

float advance(const AnimationClip& clip, float t, float d, bool fresh, std::vector<const ClipEvent*>* out) {
  const float len = clip.length;
  // A NaN or infinite step or time would never get through the passes below.
  if (!std::isfinite(d)) d = 0;
  if (!std::isfinite(t)) t = 0;
  if (len <= 0) {
    // A single pose: its events sit at 0 and fire when the pose starts.
    if (fresh) emitForward(clip, 0, 0, true, out);
    return 0;
  }
  if (d == 0) {
    if (fresh) emitForward(clip, t, t, true, out);
    return t;
  }
  if (!clip.loops()) {
    if (d > 0) {
      float end = std::fmin(t + d, len);
      if (end > len - kEndSlack) end = len;
      // A clip already resting at its end gives end == t, so its last events do not fire again on
      // each frame.
      if (end > t || fresh) emitForward(clip, t, end, fresh, out);
      return end;
    }
    float end = std::fmax(t + d, 0.0f);
    if (end < kEndSlack) end = 0;
    if (end < t || fresh) emitBackward(clip, end, t, fresh, out);
    return end;
  }
  // Looping: cut the step into passes. Reaching the end exactly counts as wrapping, so an event at
  // 0 fires at the start of each new pass and never twice for one crossing.
  bool inclusive = fresh;
  int passes = 0;
  if (d > 0) {
    float s = t, remaining = d;
    // For a 1 s clip at t = 0.9 and d = 0.3, end is 1.2: the first round collects (0.9, 1] and
    // leaves 0.2, the second collects [0, 0.2] and returns 0.2.
    for (;;) {
      float end = s + remaining;
      if (end > len - kEndSlack && end < len) end = len;
      if (end < len) {
        emitForward(clip, s, end, inclusive, out);
        return end;
      }
      emitForward(clip, s, len, inclusive, out);
      remaining = end - len;
      s = 0;
      inclusive = true;
      // A step of 100.25 on a 1 s clip from 0 has 92.25 left after the eighth pass. fmod cuts that
      // to 0.25, so the next round returns the same time a full run would, without the events of
      // the passes left out.
      if (++passes >= kMaxPassesPerStep) remaining = std::fmod(remaining, len);
    }
  }
  // The mirror of the forward loop: for a 1 s clip at t = 0.1 and d = -0.3, it collects [0, 0.1),
  // goes on from 1 with 0.2 left, collects [0.8, 1] and returns 0.8. Landing exactly on 0 wraps
  // too and returns the clip's length.
  float s = t, remaining = -d;
  for (;;) {
    float end = s - remaining;
    if (end < kEndSlack && end > 0) end = 0;
    if (end > 0) {
      emitBackward(clip, end, s, inclusive, out);
      return end;
    }
    emitBackward(clip, 0, s, inclusive, out);
    remaining = -end;
    s = len;
    inclusive = true;
    if (++passes >= kMaxPassesPerStep) remaining = std::fmod(remaining, len);
  }
}

}  // namespace eng::anim
