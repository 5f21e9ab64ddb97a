/*
 * Samples the keyed curves of animation clips and builds clips from code. Builder calls append
 * curves and events to one clip under construction; finish then drops empty curves, sorts keys and
 * events, and settles the length. Sampling relies on that order, and on the times, values and
 * stepped flags of a curve having equal lengths.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/animation/animation_files.h"

namespace eng {

Vec4 ClipCurve::sample(float t) const {
  // No span has index 0, so this throwaway cursor makes no claim and the span is looked up afresh.
  uint32_t cursor = 0;
  return sample(t, cursor);
}

Vec4 ClipCurve::sampleSearching(float t, uint32_t& cursor) const {
  const size_t n = times.size();
  if (n == 0) return Vec4(0.0f);
  // Outside the keys the end values hold. Past these two tests an ordinary t lies strictly between
  // the first and last key, so there is a key on both sides of it.
  if (t <= times[0]) return values[0];
  if (t >= times[n - 1]) return values[n - 1];
  // The first key after t, i: t lies in [times[i-1], times[i]). Any i that holds that is the one
  // the search would find, so the cached span gives the same value as searching.
  auto holds = [&](size_t i) { return i > 0 && i < n && times[i - 1] <= t && t < times[i]; };
  size_t i = cursor;
  // Tries the remembered span, then the next one, and only then searches, which is what happens
  // after a jump or a loop back to the start.
  if (!holds(i)) {
    if (holds(i + 1)) {
      ++i;
    } else {
      // Finds the first key later than t, so a key's value begins exactly at its own time: with
      // keys at 0, 0.5 and 1, t = 0.5 gives index 2 and the span starts at the middle key.
      i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
      if (i >= n) return values[n - 1];  // t is NaN: no key compares after it
    }
    cursor = static_cast<uint32_t>(i);
  }
  const size_t a = i - 1;
  // The key at the start of the span decides whether it is held; the flag of the key at its end
  // has no say until t reaches it.
  if (stepped[a] || isDiscrete(property)) return values[a];
  const float span = times[i] - times[a];
  // With keys 20 at 0 s and -20 at 0.5 s, t = 0.125 gives f = 0.25 and the value 20 - 40 * 0.25 =
  // 10.
  const float f = span > 0 ? (t - times[a]) / span : 1.0f;
  return values[a] + (values[i] - values[a]) * f;
}

void AnimationClip::finish() {
  // Must come first: the length below reads the last key of each curve, which an empty curve does
  // not have.
  curves.erase(std::remove_if(curves.begin(), curves.end(), [](const ClipCurve& c) { return c.empty(); }),
               curves.end());
  for (ClipCurve& c : curves) {
    // Keys are authored in order; a stray one out of order is put in its place so search works.
    std::vector<size_t> order(c.times.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices so that the three arrays can be rearranged alike. Being stable, it keeps two
    // keys of equal time in authored order; between other keys such a pair makes a jump, and from
    // that time on the later one counts.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return c.times[a] < c.times[b]; });
    ClipCurve sorted = c;
    for (size_t i = 0; i < order.size(); ++i) {
      sorted.times[i] = c.times[order[i]];
      sorted.values[i] = c.values[order[i]];
      sorted.stepped[i] = c.stepped[order[i]];
    }
    c = std::move(sorted);
  }
  std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  // A length that is zero or negative is taken from the latest key or event: keys up to 1.0 and an
  // event at 1.2 give 1.2. A positive length stands, even when keys lie beyond it.
  if (length <= 0) {
    float end = 0;
    for (const ClipCurve& c : curves) end = std::max(end, c.times.back());
    for (const ClipEvent& e : events) end = std::max(end, e.time);
    length = end;
  }
  if (length < 0) length = 0;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(const std::string& path) {
  return animfiles::loadClip(path);
}

// ---- builder ----

ClipBuilder::ClipBuilder(std::string name, float length) : clip_(std::make_shared<AnimationClip>()) {
  clip_->name = std::move(name);
  clip_->length = length;
}

ClipBuilder& ClipBuilder::loop(bool on) {
  // Turning the loop off means playing once, which also undoes an earlier hold.
  clip_->wrap = on ? WrapMode::Loop : WrapMode::Once;
  return *this;
}

ClipBuilder& ClipBuilder::hold() {
  clip_->wrap = WrapMode::Hold;
  return *this;
}

ClipBuilder& ClipBuilder::length(float seconds) {
  clip_->length = seconds;
  return *this;
}

ClipCurve& ClipBuilder::add(const std::string& path, ClipProperty p, uint8_t mask) {
  // The reference is valid only until the next curve is added, as the vector may then move; each
  // caller fills its curve before returning.
  ClipCurve& c = clip_->curves.emplace_back();
  c.path = path;
  c.property = p;
  c.mask = mask;
  return c;
}

namespace {
// Grows the three arrays together, which keeps their lengths equal for every builder curve.
void push(ClipCurve& c, float t, const Vec4& v, bool step) {
  c.times.push_back(t);
  c.values.push_back(v);
  c.stepped.push_back(step ? 1 : 0);
}
}  // namespace

ClipBuilder& ClipBuilder::rotation(const std::string& path, std::vector<Key1> keys) {
  // Only z is in the mask; the zeros pushed for x and y are fillers, not keyed values.
  ClipCurve& c = add(path, ClipProperty::Rotation, 0b100);
  for (auto& k : keys) push(c, k.t, Vec4(0, 0, k.v, 0), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::euler(const std::string& path, std::vector<Key3> keys) {
  ClipCurve& c = add(path, ClipProperty::Rotation, 0b111);
  for (auto& k : keys) push(c, k.t, Vec4(k.v, 0), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::position(const std::string& path, std::vector<Key2> keys) {
  ClipCurve& c = add(path, ClipProperty::Position, 0b011);
  for (auto& k : keys) push(c, k.t, Vec4(k.v, 0, 0), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::position3(const std::string& path, std::vector<Key3> keys) {
  ClipCurve& c = add(path, ClipProperty::Position, 0b111);
  for (auto& k : keys) push(c, k.t, Vec4(k.v, 0), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::scale(const std::string& path, std::vector<Key2> keys) {
  ClipCurve& c = add(path, ClipProperty::Scale, 0b011);
  for (auto& k : keys) push(c, k.t, Vec4(k.v, 1, 0), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::color(const std::string& path, std::vector<KeyColor> keys) {
  ClipCurve& c = add(path, ClipProperty::Color, 0b1111);
  for (auto& k : keys) push(c, k.t, Vec4(k.v.r, k.v.g, k.v.b, k.v.a), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::alpha(const std::string& path, std::vector<Key1> keys) {
  // Keys the fourth colour component alone, so a fade does not key red, green or blue.
  ClipCurve& c = add(path, ClipProperty::Color, 0b1000);
  for (auto& k : keys) push(c, k.t, Vec4(0, 0, 0, k.v), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::sprite(const std::string& path, std::vector<KeySprite> keys) {
  ClipCurve& c = add(path, ClipProperty::Sprite, 0b0001);
  for (auto& k : keys) {
    // Paths are stored once per clip and shared by its sprite curves: keys "a", "b", "a" become 0,
    // 1, 0.
    auto& s = clip_->strings;
    auto it = std::find(s.begin(), s.end(), k.v);
    size_t index = static_cast<size_t>(it - s.begin());
    if (it == s.end()) s.push_back(k.v);
    push(c, k.t, Vec4(static_cast<float>(index), 0, 0, 0), true);
  }
  return *this;
}

ClipBuilder& ClipBuilder::active(const std::string& path, std::vector<KeyBool> keys) {
  ClipCurve& c = add(path, ClipProperty::Active, 0b0001);
  for (auto& k : keys) push(c, k.t, Vec4(k.v ? 1.0f : 0.0f, 0, 0, 0), true);
  return *this;
}

ClipBuilder& ClipBuilder::floatField(const std::string& path, const std::string& field, std::vector<Key1> keys) {
  ClipCurve& c = add(path, ClipProperty::Float, 0b0001);
  c.field = field;
  for (auto& k : keys) push(c, k.t, Vec4(k.v, 0, 0, 0), k.step);
  return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string method, MethodArg arg) {
  clip_->events.push_back({time, std::move(method), std::move(arg)});
  return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::build() {
  // Call build last: it returns the clip itself, not a copy, so further builder calls would alter
  // a clip already handed out and leave it unsorted.
  clip_->finish();
  return clip_;
}

}  // namespace eng
