/*
 * Runs a controller's layered state machine on one object and writes the blended pose. Each
 * advance binds the slots if needed, steps the layers' playback and transitions, blends the layers
 * in order into one value per slot, writes the live slots, ends finished fades and then sends the
 * events gathered. slots_ and bindings_ share the controller's slot order. Marks compared with
 * accStamp_ and layerStamp_ tell whether a slot's value belongs to the current pass, so values
 * need no clearing between frames.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A state without a clip counts as one second long, so exit times work there too: at speed 1 an
// exit time of 0.5 is reached after half a second.
float stateLength(const AnimatorState& s) { return s.clip ? s.clip->cycleLength() : 1.0f; }

// What an unbound slot points at, so the write pass has one test for both.
const Tracked::Life kUnbound{false};

}  // namespace

// ---- controller ----

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  requestedPath_.clear();
  pathTried_ = false;
  assign(std::move(controller));
}

void Animator::setController(const std::string& path) {
  // A path that failed to load is remembered as well, so asking for it each frame does not load it
  // again, and the current controller stays.
  if (pathTried_ && path == requestedPath_) return;
  auto c = AnimatorController::load(path);
  requestedPath_ = path;
  pathTried_ = true;
  if (c) assign(std::move(c));
}

void Animator::assign(std::shared_ptr<const AnimatorController> c) {
  if (c == controller_) return;
  std::vector<float> values;
  if (c) {
    values.reserve(c->parameters.size());
    for (const AnimatorParameter& p : c->parameters) {
      float v = p.defaultValue;
      // Values carry over by parameter id when the type matches, while a trigger still pending is
      // dropped. controller_ and values_ are still the old pair here, so both may be replaced only
      // after this loop.
      if (controller_ && p.type != ParamType::Trigger) {
        int old = controller_->parameterIndex(p.id);
        if (old >= 0 && controller_->parameters[old].type == p.type) v = values_[old];
      }
      values.push_back(v);
    }
  }
  controller_ = std::move(c);
  values_ = std::move(values);
  // One key cursor per curve of every state.
  cursors_.clear();
  stateCursors_.clear();
  layerStates_.clear();
  if (controller_)
    for (const AnimatorLayer& l : controller_->layers) {
      // Two index levels lead to a state's cursors. If layer 0 has states with 3 and 2 curves and
      // layer 1 has one state, layerStates_ is {0, 2} and stateCursors_ is {0, 3, 5}, so layer 1's
      // state starts at cursor 5.
      layerStates_.push_back(static_cast<uint32_t>(stateCursors_.size()));
      for (const AnimatorState& st : l.states) {
        stateCursors_.push_back(static_cast<uint32_t>(cursors_.size()));
        cursors_.resize(cursors_.size() + (st.clip ? st.clip->curves.size() : 0), 0);
      }
    }
  layers_.assign(controller_ ? controller_->layers.size() : 0, LayerRun{});
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& l = controller_->layers[i];
    layers_[i].weight = l.weight;
    // enter looks up the cursor tables and, through the state's speed, the parameter values, so
    // those have to be filled before this.
    if (!l.states.empty()) enter(layers_[i], layers_[i].cur, static_cast<int>(i), l.defaultIndex, 0);
  }
  // Binding waits for the next advance. The old slots and bindings stay until then, because
  // bindSlots takes rest values from them.
  bound_ = false;
  if (!controller_) {
    slots_.clear();
    bindings_.clear();
  }
}

void Animator::rebind() { bound_ = false; }

void Animator::bindSlots() {
  static_assert(sizeof(Slot) == 64, "a slot's per-frame state is one cache line");
  std::vector<Slot> oldSlots = std::move(slots_);
  std::vector<SlotBinding> old = std::move(bindings_);
  slots_.assign(controller_->slots.size(), Slot{});
  bindings_.assign(controller_->slots.size(), SlotBinding{});
  const std::string context = "controller \"" + controller_->name + "\" on \"" + object()->name + "\"";
  for (size_t i = 0; i < slots_.size(); ++i) {
    const AnimSlot& def = controller_->slots[i];
    Slot& s = slots_[i];
    SlotBinding& b = bindings_[i];
    s.property = def.property;
    s.mask = def.mask;
    s.life = &kUnbound;
    b.target = anim::bind(object(), def.path, def.property, def.field, context);
    if (!b.target.alive()) continue;
    s.target = anim::rawTarget(b.target, s.property);
    // The raw pointer stays valid because the binding at the same index holds the shared life
    // block, so the two vectors have to be replaced together.
    s.life = b.target.life.get();
    // The bound (rest) value survives a controller swap, so a swap mid-pose does not take the
    // pose of the moment as the new rest.
    size_t same = 0;
    while (same < old.size() &&
           !(oldSlots[same].property == s.property && old[same].target.alive() &&
             old[same].target.transform == b.target.transform && old[same].target.object == b.target.object &&
             old[same].target.field == b.target.field))
      ++same;
    if (same < old.size()) {
      b.rest = old[same].rest;
      b.restSprite = old[same].restSprite;
    } else {
      // On a target not bound before, the value it holds now becomes the rest value, which partial
      // weights blend from and unkeyed slots can return to.
      b.rest = anim::read(b.target, s.property);
      if (s.property == ClipProperty::Sprite) b.restSprite = *anim::readSprite(b.target);
    }
  }
  // Room for a busy frame's events, so the pass does not allocate while running.
  size_t events = 0;
  for (const auto& [key, clip] : controller_->clips) events += clip ? clip->events.size() : 0;
  events_.reserve(std::max<size_t>(8, 2 * events));
  bound_ = true;
}

// ---- parameters ----

int Animator::param(const AnimParam& p) const {
  // Without a controller this gives -1 silently, for an unknown parameter with a warning. Setters
  // then do nothing, and getters return 0 or false.
  if (!controller_) return -1;
  int i = controller_->parameterIndex(p.id);
  if (i < 0) controller_->warnUnknownParameter(p);
  return i;
}

void Animator::setFloat(const AnimParam& p, float v) {
  if (int i = param(p); i >= 0) values_[i] = v;
}
float Animator::getFloat(const AnimParam& p) const {
  int i = param(p);
  return i >= 0 ? values_[i] : 0.0f;
}
void Animator::setInteger(const AnimParam& p, int v) {
  // All parameter types share one float array, so integers are exact up to 16777216 either side of
  // zero.
  if (int i = param(p); i >= 0) values_[i] = static_cast<float>(v);
}
int Animator::getInteger(const AnimParam& p) const {
  int i = param(p);
  return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}
void Animator::setBool(const AnimParam& p, bool v) {
  if (int i = param(p); i >= 0) values_[i] = v ? 1.0f : 0.0f;
}
bool Animator::getBool(const AnimParam& p) const {
  int i = param(p);
  return i >= 0 && values_[i] != 0;
}
// A trigger is stored like a bool and stays set until a transition conditioned on it is taken or
// it is reset, however many frames that takes.
void Animator::setTrigger(const AnimParam& p) { setBool(p, true); }
void Animator::resetTrigger(const AnimParam& p) { setBool(p, false); }
bool Animator::hasParameter(const AnimParam& p) const {
  return controller_ && controller_->parameterIndex(p.id) >= 0;
}

// ---- layers and states ----

int Animator::layerIndex(std::string_view name) const { return controller_ ? controller_->layerIndex(name) : -1; }

void Animator::setLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = weight;
}

float Animator::getLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

float Animator::effectiveSpeed(const AnimatorState& s) const {
  return s.speedParam >= 0 ? s.speed * values_[s.speedParam] : s.speed;
}

// Starts a playback afresh at a fraction of the clip's length. At 1.25 a looping 2 s clip starts
// at 0.5 s (2.5 wrapped) and a non-looping one at 2 s, and both have played = 1.25. At -0.25 the
// looping clip starts at 1.5 s with played = 0.
void Animator::enter(LayerRun& /*run*/, Playback& pb, int layer, int state, float normalizedTime) {
  const AnimatorState& s = controller_->layers[layer].states[state];
  pb = Playback{};
  pb.state = state;
  pb.cursors = stateCursors_[layerStates_[layer] + state];
  if (s.clip) {
    const float len = s.clip->length;
    if (normalizedTime == 0 && effectiveSpeed(s) < 0) {
      pb.time = len;  // a clip played backwards starts from its end
    } else {
      float t = normalizedTime * len;
      if (s.clip->loops() && len > 0) {
        t = std::fmod(t, len);
        if (t < 0) t += len;
      }
      pb.time = std::clamp(t, 0.0f, len);
    }
  }
  // A start part-way through (a transition's offset) counts towards exit times.
  pb.played = std::max(0.0f, normalizedTime);
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) return;
  // A negative layer means the first layer that has a state of this name.
  for (int li = 0; li < layerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    int si = controller_->layers[li].stateIndex(state);
    if (si < 0) continue;
    LayerRun& run = layers_[li];
    run.fading = false;
    enter(run, run.cur, li, si, normalizedTime);
    return;
  }
  log::warn("Animator on \"" + object()->name + "\": no state \"" + std::string(state) + "\" to play");
}

void Animator::crossFade(std::string_view state, float seconds, int layer) {
  if (!controller_) return;
  if (seconds <= 0) return play(state, layer);
  for (int li = 0; li < layerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    int si = controller_->layers[li].stateIndex(state);
    if (si < 0) continue;
    LayerRun& run = layers_[li];
    // cur plays on as the source. If a fade is already running, its target is replaced and the
    // fade time starts over.
    enter(run, run.next, li, si, 0);
    run.fading = true;
    run.fadeElapsed = 0;
    run.fadeDuration = seconds;
    return;
  }
  log::warn("Animator on \"" + object()->name + "\": no state \"" + std::string(state) + "\" to fade to");
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount() || layers_[layer].cur.state < 0) return info;
  const Playback& pb = layers_[layer].cur;
  const AnimatorState& s = controller_->layers[layer].states[pb.state];
  info.name = s.name;
  // This counts passes rather than the place in the clip: 2.5 is halfway through the third pass of
  // a loop.
  info.normalizedTime = static_cast<float>(pb.played);
  info.time = pb.time;
  info.length = s.clip ? s.clip->length : 0;
  info.loop = s.clip && s.clip->loops();
  return info;
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!isInTransition(layer)) return info;
  const Playback& pb = layers_[layer].next;
  const AnimatorState& s = controller_->layers[layer].states[pb.state];
  info.name = s.name;
  info.normalizedTime = static_cast<float>(pb.played);
  info.time = pb.time;
  info.length = s.clip ? s.clip->length : 0;
  info.loop = s.clip && s.clip->loops();
  return info;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].fading;
}

// ---- the state machine ----

void Animator::advancePlayback(LayerRun& /*run*/, Playback& pb, int layer, float dt, bool collectEvents) {
  if (pb.state < 0) return;
  const AnimatorState& s = controller_->layers[layer].states[pb.state];
  const float d = dt * effectiveSpeed(s);
  // A fresh state counts its start as crossed, so an exit time of 0 is reached.
  pb.prevPlayed = pb.fresh ? -1e-6 : pb.played;
  // Taking the size of the step keeps played growing at negative speeds, so a clip running
  // backwards reaches its exit times too.
  pb.played += std::fabs(d) / stateLength(s);
  if (s.clip) pb.time = anim::advance(*s.clip, pb.time, d, pb.fresh, collectEvents ? &events_ : nullptr);
  pb.fresh = false;
}

bool Animator::conditionsHold(const StateTransition& t) const {
  // All conditions have to hold, and a transition without any passes on its exit time alone.
  for (const TransitionCondition& c : t.conditions) {
    const float v = values_[c.param];
    const bool isInt = controller_->parameters[c.param].type == ParamType::Int;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = isInt ? std::lround(v) == std::lround(c.threshold) : v == c.threshold; break;
      case ConditionMode::NotEqual: ok = isInt ? std::lround(v) != std::lround(c.threshold) : v != c.threshold; break;
      case ConditionMode::True: ok = v != 0; break;
      case ConditionMode::False: ok = v == 0; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitTimeReached(const StateTransition& t, const Playback& pb, const AnimatorState& s) const {
  const double e = t.exitTime;
  if (s.clip && s.clip->loops() && e < 1) {
    // On a looping state an exit time below 1 comes round once per pass: was e + k crossed?
    double k = std::max(0.0, std::floor(pb.prevPlayed - e) + 1);
    // With e = 0.75 and prevPlayed = 1.70, k is 1 and the mark is 1.75, which played = 1.80 has
    // crossed. From 1.80 on, k is 2 and the mark is 2.75, so a condition that comes true just
    // after a mark waits for the next pass.
    return e + k <= pb.played;
  }
  // Here the exit time is a threshold that stays reached, so a condition that comes true later
  // lets the state leave at once.
  return pb.played >= e;
}

void Animator::startTransition(int li, const StateTransition& t) {
  // Only the transition that is taken spends its triggers; one that was tested and failed leaves
  // them set.
  for (const TransitionCondition& c : t.conditions)
    if (controller_->parameters[c.param].type == ParamType::Trigger) values_[c.param] = 0;
  LayerRun& run = layers_[li];
  if (t.duration <= 0) {
    run.fading = false;
    enter(run, run.cur, li, t.toState, t.offset);
    return;
  }
  enter(run, run.next, li, t.toState, t.offset);
  // The fade starts at 0, so the blend still gives the source's values this frame; the target
  // first moves on the next step.
  run.fading = true;
  run.fadeElapsed = 0;
  run.fadeDuration = t.duration;
}

void Animator::checkTransitions(int li) {
  LayerRun& run = layers_[li];
  const AnimatorLayer& layer = controller_->layers[li];
  const int cur = run.cur.state;
  if (cur < 0) return;
  const AnimatorState& s = layer.states[cur];
  auto passes = [&](const StateTransition& t) {
    return (!t.hasExitTime || exitTimeReached(t, run.cur, s)) && conditionsHold(t);
  };
  // Any-state transitions are tried before the state's own, and in both lists the first that
  // passes wins, so list order is priority.
  for (int ti : layer.anyTransitions) {
    const StateTransition& t = layer.transitions[ti];
    // Without this, an any-state transition whose conditions stay true would keep restarting the
    // state it leads to.
    if (t.toState == cur && !t.canTransitionToSelf) continue;
    if (passes(t)) return startTransition(li, t);
  }
  for (int ti : s.transitions) {
    const StateTransition& t = layer.transitions[ti];
    if (passes(t)) return startTransition(li, t);
  }
}

void Animator::stepLayer(int li, float dt) {
  LayerRun& run = layers_[li];
  // A layer switched off still keeps time, but its events stay silent.
  const bool collect = clamp01(run.weight) > 0;
  advancePlayback(run, run.cur, li, dt, collect);
  if (run.fading) {
    advancePlayback(run, run.next, li, dt, collect);
    // Fade time follows the animator's speed but not the speeds of the two states, and it runs
    // forward even when playback is reversed.
    run.fadeElapsed += std::fabs(dt);
  }
  // While a cross-fade runs the layer waits for it to end before leaving again.
  if (!run.fading) checkTransitions(li);
}

// ---- the pose ----

Vec4 Animator::baseOf(size_t i) const {
  // What the layers below have made of this slot so far this frame, or its rest value when none of
  // them keyed it.
  const Slot& s = slots_[i];
  return s.accMark == accStamp_ ? s.acc : bindings_[i].rest;
}

const std::string* Animator::baseSpriteOf(size_t i) const {
  return slots_[i].accMark == accStamp_ ? bindings_[i].accSprite : &bindings_[i].restSprite;
}

// Over writes the accumulated value directly, while Layer and Next build the current layer's own
// value in slot.layer. Layer has to run before Next, which blends from what the source left there.
void Animator::sampleInto(const Playback& pb, int li, Into into, float fade) {
  if (pb.state < 0) return;
  const AnimatorState& st = controller_->layers[li].states[pb.state];
  if (!st.clip) return;
  const AnimationClip& clip = *st.clip;
  uint32_t* cursors = cursors_.data() + pb.cursors;
  // Slots whose target is gone are posed all the same (nothing reads them): the write pass
  // skips them, so their life is looked at once a frame.
  for (size_t ci = 0; ci < clip.curves.size(); ++ci) {
    const size_t si = st.curveSlots[ci];
    Slot& slot = slots_[si];
    const ClipCurve& curve = clip.curves[ci];
    const Vec4 v = curve.sample(pb.time, cursors[ci]);
    const std::string* sprite = nullptr;
    if (curve.property == ClipProperty::Sprite) {
      // A sprite key's x is an index into the clip's strings. An index past the end gives null,
      // and the write then leaves the sprite alone.
      const size_t idx = static_cast<size_t>(v.x);
      sprite = idx < clip.strings.size() ? &clip.strings[idx] : nullptr;
    }
    switch (into) {
      case Into::Over:
        // What blending down by a full weight would give: the layer's own value.
        slot.acc = v;
        slot.accMark = accStamp_;
        if (curve.property == ClipProperty::Sprite) bindings_[si].accSprite = sprite;
        continue;
      case Into::Layer:
        slot.layer = v;
        if (curve.property == ClipProperty::Sprite) bindings_[si].layerSprite = sprite;
        break;
      case Into::Next: {
        // Fading in over what the source state keys, or over what lies below for what it does not.
        const bool overSource = slot.layerMark == layerStamp_;
        slot.layer = anim::blend(curve.property, slot.mask, overSource ? slot.layer : baseOf(si), v, fade);
        slot.nextMark = layerStamp_;
        if (curve.property == ClipProperty::Sprite) {
          SlotBinding& b = bindings_[si];
          const std::string* fromSprite = overSource ? b.layerSprite : baseSpriteOf(si);
          b.layerSprite = fade >= 0.5f ? sprite : fromSprite;
        }
        break;
      }
    }
    slot.layerMark = layerStamp_;
  }
}

void Animator::evaluate() {
  // Raising the stamp makes every value accumulated last frame stale in one step.
  ++accStamp_;
  for (int li = 0; li < layerCount(); ++li) {
    LayerRun& run = layers_[li];
    const float w = clamp01(run.weight);
    if (w <= 0 || run.cur.state < 0) continue;
    if (w >= 1 && !run.fading) {
      sampleInto(run.cur, li, Into::Over, 0);
      continue;
    }
    ++layerStamp_;
    const AnimatorLayer& layer = controller_->layers[li];
    sampleInto(run.cur, li, Into::Layer, 0);
    if (run.fading) {
      const float f = run.fadeDuration > 0 ? clamp01(run.fadeElapsed / run.fadeDuration) : 1.0f;
      sampleInto(run.next, li, Into::Next, f);
      // What only the source keys fades out towards what lies below.
      const AnimatorState& src = layer.states[run.cur.state];
      // At f = 0.25, a position of 10 keyed by the source alone, over 2 from below, gives 10 + (2
      // - 10) * 0.25 = 8. Slots the target keys as well were blended by Next and are skipped by
      // their nextMark.
      for (uint16_t si : src.curveSlots) {
        Slot& slot = slots_[si];
        if (slot.layerMark != layerStamp_ || slot.nextMark == layerStamp_) continue;
        slot.layer = anim::blend(slot.property, slot.mask, slot.layer, baseOf(si), f);
        if (slot.property == ClipProperty::Sprite && f >= 0.5f) bindings_[si].layerSprite = baseSpriteOf(si);
        slot.nextMark = layerStamp_;
      }
    }
    // Override blending: this layer's pose over the layers below, by its weight. A full weight
    // covers them (a blend by 1 is the top value), so what lies below is not looked at.
    auto blendDown = [&](const AnimatorState& st) {
      for (uint16_t si : st.curveSlots) {
        Slot& slot = slots_[si];
        if (slot.layerMark != layerStamp_) continue;
        // Clearing the mark keeps a slot keyed by both states from being blended down a second
        // time by the second call below.
        slot.layerMark = 0;
        if (slot.property == ClipProperty::Sprite) {
          SlotBinding& b = bindings_[si];
          b.accSprite = w >= 0.5f ? b.layerSprite : baseSpriteOf(si);
        }
        if (w < 1) slot.acc = anim::blend(slot.property, slot.mask, baseOf(si), slot.layer, w);
        else slot.acc = slot.layer;
        slot.accMark = accStamp_;
      }
    };
    blendDown(layer.states[run.cur.state]);
    if (run.fading) blendDown(layer.states[run.next.state]);
  }
  // With write defaults on, a slot that no layer keyed this frame goes back to its rest value;
  // otherwise it is not written and keeps what it holds.
  const bool defaults = controller_->writeDefaults;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (!slot.life->alive) continue;
    if (slot.accMark == accStamp_)
      anim::writeTo(slot.target, slot.property, slot.mask, slot.acc,
                    slot.property == ClipProperty::Sprite ? bindings_[i].accSprite : nullptr);
    else if (defaults)
      anim::writeTo(slot.target, slot.property, slot.mask, bindings_[i].rest, &bindings_[i].restSprite);
  }
}

void Animator::dispatchEvents() {
  // Events go out layer by layer, a fade's source before its target, each clip's in the order
  // crossed.
  for (const ClipEvent* e : events_) {
    const bool heard = std::holds_alternative<std::monostate>(e->arg) ? object()->sendMessage(e->method)
                                                                       : object()->sendMessage(e->method, e->arg);
    if (!heard) {
      static std::set<std::string> said;
      if (said.insert(object()->name + "|" + e->method).second)
        log::warn("Animation event \"" + e->method + "\" found no method on \"" + object()->name + "\"");
    }
  }
  events_.clear();
}

void Animator::advance(float dt) {
  if (!controller_ || layers_.empty()) return;
  if (!bound_) bindSlots();
  // Event handlers may swap the controller; the clips the events point into must outlive them.
  std::shared_ptr<const AnimatorController> keep = controller_;
  // Scaled once here, so speed drives clip time, exit times and fades alike; 0 holds all three.
  dt *= speed;
  events_.clear();
  for (int li = 0; li < layerCount(); ++li) stepLayer(li, dt);
  evaluate();
  // A fade ends after its last pose is written, so what only the source keyed lands on its
  // bound value instead of stopping one frame short of it.
  for (LayerRun& run : layers_)
    if (run.fading && run.fadeElapsed >= run.fadeDuration) {
      // The target brings its time and played count along, so it plays on without a jump.
      run.cur = run.next;
      run.fading = false;
    }
  // Sent last, so handlers see this frame's pose and finished fades, and a state change they make
  // shows in the next advance.
  if (!events_.empty()) dispatchEvents();
}

}  // namespace eng
