#pragma once
// A clip: curves that key properties of named descendants over time, and events at clip times.
// Clips are immutable once built and shared by every controller and player that uses them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// What a curve keys. Numeric values live in a Vec4; the curve's mask says which components it keys.
enum class ClipProperty : uint8_t {
  Rotation,  // local Euler angles in degrees (x, y, z); a plain number keys z only
  Position,  // local position
  Scale,     // local scale
  Color,     // colour of a registered colour target (SpriteRenderer by default), r g b a
  Sprite,    // sprite path of a registered sprite target (SpriteRenderer by default)
  Active,    // active state of the object (x: 0 or 1)
  Float,     // a float field registered under a name (see animation_targets.h)
};

// Sprite and active state jump from key to key; the others interpolate unless a key is stepped.
inline bool isDiscrete(ClipProperty p) { return p == ClipProperty::Sprite || p == ClipProperty::Active; }

enum class WrapMode : uint8_t {
  Once,  // plays to the end and stops (a clip player then reports not playing)
  Loop,  // starts over
  Hold,  // stays on the last pose and counts as playing
};

struct ClipCurve {
  std::string path;   // '/'-joined names below the animated object; empty: the object itself
  ClipProperty property = ClipProperty::Rotation;
  std::string field;  // Float: the registered field name
  uint8_t mask = 0;   // bit i: component i is keyed
  std::vector<float> times;       // ascending
  std::vector<Vec4> values;       // Sprite: x is an index into AnimationClip::strings
  std::vector<uint8_t> stepped;   // 1: hold this key's value until the next key

  // The value at clip time t (clamped to the keys).
  Vec4 sample(float t) const;
  // The same value, trying first the span found last time and the one after it (time mostly
  // moves forward a little each frame); cursor keeps that span between calls, any value is safe.
  Vec4 sample(float t, uint32_t& cursor) const {
    // Inline for the per-frame case: the cached span still holds t, past the first key (which is
    // returned as it is).
    const size_t i = cursor;
    if (i > 0 && i < times.size() && times[i - 1] <= t && t < times[i] && times[0] < t && !stepped[i - 1] &&
        !isDiscrete(property)) {
      const float span = times[i] - times[i - 1];
      const float f = span > 0 ? (t - times[i - 1]) / span : 1.0f;
      return values[i - 1] + (values[i] - values[i - 1]) * f;
    }
    return sampleSearching(t, cursor);
  }
  bool empty() const { return times.empty(); }

 private:
  Vec4 sampleSearching(float t, uint32_t& cursor) const;
};

struct ClipEvent {
  float time = 0;
  std::string method;  // called by name on every component of the animated object
  MethodArg arg;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds
  WrapMode wrap = WrapMode::Once;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;     // sorted by time
  std::vector<std::string> strings;  // sprite paths the curves refer to

  bool loops() const { return wrap == WrapMode::Loop; }
  // Length used for progress: a pose clip of length 0 counts as one 60 Hz frame.
  float cycleLength() const { return length > 1.0f / 60.0f ? length : 1.0f / 60.0f; }

  // Sorts events, fixes the length from the keys when it was left 0, drops empty curves.
  void finish();

  // Loads a clip file by its path under assets/animations (cached by path).
  static std::shared_ptr<const AnimationClip> load(const std::string& path);
};

// Compact inline clips for tests and content code:
//   auto walk = ClipBuilder("walk", 1.0f).loop()
//                   .rotation("Hip/Thigh_L", {{0, 20}, {0.5f, -20}, {1, 20}})
//                   .event(0.5f, "Step").build();
struct Key1 {
  float t;
  float v;
  bool step = false;
};
struct Key2 {
  float t;
  Vec2 v;
  bool step = false;
};
struct Key3 {
  float t;
  Vec3 v;
  bool step = false;
};
struct KeyColor {
  float t;
  Color v;
  bool step = false;
};
struct KeySprite {
  float t;
  std::string v;
};
struct KeyBool {
  float t;
  bool v;
};

class ClipBuilder {
 public:
  explicit ClipBuilder(std::string name, float length = 0);
  ClipBuilder& loop(bool on = true);
  ClipBuilder& hold();
  ClipBuilder& length(float seconds);
  // Local z angle in degrees.
  ClipBuilder& rotation(const std::string& path, std::vector<Key1> keys);
  ClipBuilder& euler(const std::string& path, std::vector<Key3> keys);
  ClipBuilder& position(const std::string& path, std::vector<Key2> keys);
  ClipBuilder& position3(const std::string& path, std::vector<Key3> keys);
  ClipBuilder& scale(const std::string& path, std::vector<Key2> keys);
  ClipBuilder& color(const std::string& path, std::vector<KeyColor> keys);
  ClipBuilder& alpha(const std::string& path, std::vector<Key1> keys);
  ClipBuilder& sprite(const std::string& path, std::vector<KeySprite> keys);
  ClipBuilder& active(const std::string& path, std::vector<KeyBool> keys);
  ClipBuilder& floatField(const std::string& path, const std::string& field, std::vector<Key1> keys);
  ClipBuilder& event(float time, std::string method, MethodArg arg = {});
  std::shared_ptr<AnimationClip> build();

 private:
  ClipCurve& add(const std::string& path, ClipProperty p, uint8_t mask);
  std::shared_ptr<AnimationClip> clip_;
};

}  // namespace eng
