/*
 * Plays one clip at a time by sampling its curves and writing the values to targets looked up from
 * the object. play selects an entry, binds it if needed and writes the first pose; each advance
 * then moves the time, writes the pose and sends the events passed. Entries are referred to by
 * index through playing_ and last_, and clips are added or replaced but not removed, so those
 * indices stay valid.
 */
#include "engine/animation/simple_animation.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

void SimpleAnimation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name;
  int at = find(name);
  if (at >= 0) {
    // The slot keeps its index, so last_ stays valid, but the new entry has no targets yet;
    // playback of it has to end because pose indexes targets by curve.
    clips_[at] = Entry{std::move(name), std::move(clip), {}, false};
    if (playing_ == at) playing_ = -1;
    return;
  }
  clips_.push_back(Entry{std::move(name), std::move(clip), {}, false});
}

bool SimpleAnimation::addClip(const std::string& path, std::string name) {
  auto clip = AnimationClip::load(path);
  if (!clip) return false;
  addClip(std::move(clip), std::move(name));
  return true;
}

int SimpleAnimation::find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SimpleAnimation::hasClip(std::string_view name) const { return find(name) >= 0; }

bool SimpleAnimation::isPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[playing_].name == name;
}

std::string_view SimpleAnimation::currentClip() const {
  int i = playing_ >= 0 ? playing_ : last_;
  return i >= 0 ? std::string_view(clips_[i].name) : std::string_view();
}

bool SimpleAnimation::play(std::string_view name) {
  int i = find(name);
  if (i < 0) {
    static std::set<std::string> said;
    if (said.insert(object()->name + "|" + std::string(name)).second)
      log::warn("Clip player on \"" + object()->name + "\" has no clip \"" + std::string(name) + "\"");
    return false;
  }
  if (playing_ == i) return true;
  Entry& e = clips_[i];
  playing_ = last_ = i;
  fresh_ = true;
  time_ = speed < 0 ? e.clip->length : 0;  // backwards starts from the end
  if (!e.bound) bindEntry(e);
  // The first pose shows at once, not a frame late.
  pose(e);
  return true;
}

bool SimpleAnimation::play() {
  if (!defaultClip.empty()) return play(defaultClip);
  if (clips_.empty()) return false;
  return play(clips_.front().name);
}

void SimpleAnimation::stop() { playing_ = -1; }

void SimpleAnimation::rebind() {
  // Other clips are only marked here and are bound again when next played; the playing one is
  // bound at once because advance poses without checking bound.
  for (Entry& e : clips_) e.bound = false;
  if (playing_ >= 0) bindEntry(clips_[playing_]);
}

void SimpleAnimation::onStart() {
  if (playAutomatically) play();
}

void SimpleAnimation::bindEntry(Entry& e) {
  const std::string context = "clip \"" + e.clip->name + "\" on \"" + object()->name + "\"";
  e.targets.clear();
  // One target per curve in curve order, since pose pairs them by index.
  for (const ClipCurve& c : e.clip->curves) e.targets.push_back(anim::bind(object(), c.path, c.property, c.field, context));
  e.bound = true;
}

void SimpleAnimation::pose(Entry& e) {
  const AnimationClip& clip = *e.clip;
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const anim::BoundTarget& t = e.targets[i];
    if (!t.alive()) continue;
    const ClipCurve& c = clip.curves[i];
    Vec4 v = c.sample(time_);
    const std::string* sprite = nullptr;
    if (c.property == ClipProperty::Sprite) {
      // A sprite curve's value is an index into the clip's strings; one past the end passes a null
      // sprite.
      size_t idx = static_cast<size_t>(v.x);
      sprite = idx < clip.strings.size() ? &clip.strings[idx] : nullptr;
    }
    anim::write(t, c.property, c.mask, v, sprite);
  }
}

void SimpleAnimation::advance(float dt) {
  if (playing_ < 0) return;
  const int index = playing_;
  Entry& e = clips_[index];
  std::shared_ptr<const AnimationClip> keep = e.clip;  // a handler may replace the clip
  const AnimationClip& clip = *keep;
  const float d = dt * speed;
  events_.clear();
  time_ = anim::advance(clip, time_, d, fresh_, &events_);
  fresh_ = false;
  pose(e);
  // With d at zero neither end counts as reached, so a clip at speed 0 stays playing.
  const bool atEnd = d > 0 ? time_ >= clip.length : (d < 0 && time_ <= 0);
  // Cleared before the events go out, so a handler that calls play on the last frame keeps the
  // clip it started.
  if (clip.wrap == WrapMode::Once && atEnd) playing_ = -1;
  for (const ClipEvent* ev : events_) {
    if (std::holds_alternative<std::monostate>(ev->arg))
      object()->sendMessage(ev->method);
    else
      object()->sendMessage(ev->method, ev->arg);
  }
  events_.clear();
}

}  // namespace eng
