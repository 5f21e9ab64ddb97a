/*
 * Turns an animator controller described by names into one that works on indices, and provides the
 * condition parser and the chained builder for making one in code. The builder appends parameters,
 * layers, states and transitions to one shared controller, and build() finishes with compile().
 * compile() hashes parameter names, resolves clips, states and conditions, and gathers the curves
 * of all layers into one slot list. Builder calls depend on order: states and transitions go to
 * the layer added last, conditions and timings to the transition added last. Lookups return -1 for
 * no match, which compile() uses to warn, fall back or drop.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "engine/animation/animation_files.h"
#include "engine/core/log.h"

namespace eng {

// The first match wins, so of two states with the same name only the earlier one can be reached by
// name.
int AnimatorLayer::stateIndex(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(uint32_t id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::layerIndex(std::string_view n) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == n) return static_cast<int>(i);
  return -1;
}

void AnimatorController::warnUnknownParameter(const AnimParam& p) const {
  // One line per name, whichever controllers lack it: behaviours set their parameters every frame.
  static std::vector<uint32_t> warned;
  if (std::find(warned.begin(), warned.end(), p.id) != warned.end()) return;
  warned.push_back(p.id);
  log::warn("Animator controller \"" + name + "\" has no parameter \"" + std::string(p.name) + "\"; ignored");
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& path) {
  return animfiles::loadController(path);
}

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
  // The size test must come first: the subtraction is unsigned and would wrap for a short string,
  // and substr would then throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Numbers take every mode, bools only True and False, and triggers only True, since a trigger is
// either set or not taken into account.
bool usable(const TransitionCondition& c, const AnimatorParameter& p) {
  switch (c.mode) {
    case ConditionMode::Greater:
    case ConditionMode::Less: return p.type == ParamType::Float || p.type == ParamType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return p.type == ParamType::Int || p.type == ParamType::Float;
    case ConditionMode::True: return true;
    case ConditionMode::False: return p.type != ParamType::Trigger;
  }
  return false;
}

}  // namespace

// Can run again after edits, because slots, clips and index lists are rebuilt from the names.
// Transitions dropped by an earlier run are gone, though, as the filtered list replaces the
// original.
void AnimatorController::compile() {
  const std::string where = "Animator controller \"" + name + "\"";
  // Parameters: one per name; hashes must be unique since code may address them by hash.
  for (size_t i = 0; i < parameters.size(); ++i) {
    parameters[i].id = AnimParam::hash(parameters[i].name);
    // Compares hashes, not names, so it reports both a repeated name and two different names that
    // collide. Compilation goes on, and a lookup by id finds the earlier parameter.
    for (size_t j = 0; j < i; ++j)
      if (parameters[j].id == parameters[i].id) {
        log::error(where + ": parameters \"" + parameters[j].name + "\" and \"" + parameters[i].name +
                   "\" cannot both be used (same hash)");
      }
  }

  slots.clear();
  // Curves that drive the same property and field on the same path share one slot, across states
  // and layers, so blending meets them in one place. The slot's mask is the union: curves with
  // masks 1 and 2 give a slot with mask 3.
  auto slotFor = [&](const ClipCurve& c) -> uint16_t {
    for (size_t i = 0; i < slots.size(); ++i) {
      AnimSlot& s = slots[i];
      if (s.property == c.property && s.path == c.path && s.field == c.field) {
        s.mask |= c.mask;
        return static_cast<uint16_t>(i);
      }
    }
    slots.push_back({c.path, c.property, c.field, c.mask});
    return static_cast<uint16_t>(slots.size() - 1);
  };

  if (layers.empty()) log::warn(where + " has no layers");
  for (AnimatorLayer& layer : layers) {
    const std::string lwhere = where + " layer \"" + layer.name + "\"";
    for (AnimatorState& st : layer.states) {
      st.clip.reset();
      st.curveSlots.clear();
      st.transitions.clear();
      if (!st.clipKey.empty()) {
        auto it = clips.find(st.clipKey);
        if (it != clips.end()) {
          st.clip = it->second;
        } else if (endsWith(st.clipKey, ".json")) {
          st.clip = AnimationClip::load(st.clipKey);
          // Storing the loaded clip lets later states with the same key find it in the table. A
          // failed load is not stored, so each state naming it tries again.
          if (st.clip) clips[st.clipKey] = st.clip;
        }
        if (!st.clip) log::warn(lwhere + " state \"" + st.name + "\": no clip \"" + st.clipKey + "\"; it poses nothing");
      }
      if (st.clip)
        for (const ClipCurve& c : st.clip->curves) st.curveSlots.push_back(slotFor(c));
      st.speedParam = -1;
      if (!st.speedParameter.empty()) {
        st.speedParam = parameterIndex(st.speedParameter);
        if (st.speedParam < 0 || parameters[st.speedParam].type != ParamType::Float) {
          log::warn(lwhere + " state \"" + st.name + "\": speed parameter \"" + st.speedParameter +
                    "\" is not a float parameter; the state plays at its own speed");
          st.speedParam = -1;
        }
      }
    }
    if (layer.states.empty()) log::warn(lwhere + " has no states");
    // Index 0 is also set for a layer without states, so check that states is not empty before
    // using it.
    layer.defaultIndex = 0;
    if (!layer.defaultState.empty()) {
      int d = layer.stateIndex(layer.defaultState);
      if (d < 0)
        log::warn(lwhere + ": no default state \"" + layer.defaultState + "\"; the first state is the default");
      else
        layer.defaultIndex = d;
    }

    // Transitions: resolve names, drop those that can never fire or name what is not there.
    layer.anyTransitions.clear();
    std::vector<StateTransition> kept;
    for (StateTransition& t : layer.transitions) {
      const std::string twhere =
          lwhere + " transition \"" + (t.from.empty() ? "*" : t.from) + "\" -> \"" + t.to + "\"";
      // -1 here means "from any state", but stateIndex also returns -1 for an unknown name. The
      // next test therefore looks at the text of t.from to tell the two apart.
      t.fromState = t.from.empty() ? -1 : layer.stateIndex(t.from);
      t.toState = layer.stateIndex(t.to);
      if ((!t.from.empty() && t.fromState < 0) || t.toState < 0) {
        log::warn(twhere + ": no such state; dropped");
        continue;
      }
      bool ok = true;
      for (TransitionCondition& c : t.conditions) {
        c.param = parameterIndex(c.parameter);
        // The param < 0 test guards the array access after it. The loop does not stop at the first
        // bad condition, so each one gets its own warning.
        if (c.param < 0 || !usable(c, parameters[c.param])) {
          log::warn(twhere + ": condition on \"" + c.parameter + "\" does not fit a parameter; dropped");
          ok = false;
        }
      }
      if (ok && t.conditions.empty() && !t.hasExitTime) {
        log::warn(twhere + " has neither conditions nor an exit time; dropped");
        ok = false;
      }
      // Reached with an exit time but no conditions, as the check above has already dropped those
      // with neither. An exit time together with a condition is accepted.
      if (ok && t.fromState < 0 && t.conditions.empty()) {
        log::warn(twhere + ": a transition from any state needs a condition; dropped");
        ok = false;
      }
      if (!ok) continue;
      // A negative duration becomes 0. So does NaN, because std::max returns its first argument
      // when the comparison is false.
      t.duration = std::max(0.0f, t.duration);
      kept.push_back(t);
    }
    layer.transitions = std::move(kept);
    // Indices are handed out only after filtering, since they must point into the kept list. If
    // the second of three transitions is dropped, the third gets index 1. Declaration order is
    // preserved in both index lists.
    for (size_t i = 0; i < layer.transitions.size(); ++i) {
      const StateTransition& t = layer.transitions[i];
      if (t.fromState < 0)
        layer.anyTransitions.push_back(static_cast<int>(i));
      else
        layer.states[t.fromState].transitions.push_back(static_cast<int>(i));
    }
  }
}

// ---- conditions as text ----

bool parseCondition(std::string_view text, TransitionCondition& out) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  };
  text = trim(text);
  if (text.empty()) return false;
  static const std::tuple<std::string_view, ConditionMode> ops[] = {
      {"==", ConditionMode::Equals}, {"!=", ConditionMode::NotEqual},
      {">", ConditionMode::Greater}, {"<", ConditionMode::Less}};
  // Operators are tried in table order, not by their position in the text. There is no ">=":
  // "speed >= 1" splits at ">", and the remaining "= 1" fails to parse as a number.
  for (auto& [op, mode] : ops) {
    size_t at = text.find(op);
    if (at == std::string_view::npos) continue;
    std::string_view lhs = trim(text.substr(0, at));
    std::string_view rhs = trim(text.substr(at + op.size()));
    if (lhs.empty() || rhs.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(rhs.data(), rhs.data() + rhs.size(), v);
    // The number must use up the whole right side, so "1.5f" is rejected instead of being read as
    // 1.5.
    if (ec != std::errc() || p != rhs.data() + rhs.size()) return false;
    out.parameter = std::string(lhs);
    out.mode = mode;
    out.threshold = v;
    return true;
  }
  if (text.front() == '!') {
    std::string_view n = trim(text.substr(1));
    if (n.empty()) return false;
    out.parameter = std::string(n);
    out.mode = ConditionMode::False;
    return true;
  }
  out.parameter = std::string(text);
  out.mode = ConditionMode::True;
  return true;
}

// ---- builder ----

ControllerBuilder::ControllerBuilder(std::string name) : c_(std::make_shared<AnimatorController>()) {
  c_->name = std::move(name);
}

namespace {
// Leaves the id for compile() to fill in. Defaults of every type are held as float, with bools as
// 1 or 0.
AnimatorParameter makeParam(std::string name, ParamType t, float def) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = t;
  p.defaultValue = def;
  return p;
}
}  // namespace

ControllerBuilder& ControllerBuilder::floatParam(std::string name, float def) {
  c_->parameters.push_back(makeParam(std::move(name), ParamType::Float, def));
  return *this;
}
ControllerBuilder& ControllerBuilder::intParam(std::string name, int def) {
  // Whole numbers survive the conversion to float exactly up to 16777216; beyond that some are
  // rounded.
  c_->parameters.push_back(makeParam(std::move(name), ParamType::Int, static_cast<float>(def)));
  return *this;
}
ControllerBuilder& ControllerBuilder::boolParam(std::string name, bool def) {
  c_->parameters.push_back(makeParam(std::move(name), ParamType::Bool, def ? 1.0f : 0.0f));
  return *this;
}
ControllerBuilder& ControllerBuilder::trigger(std::string name) {
  c_->parameters.push_back(makeParam(std::move(name), ParamType::Trigger, 0));
  return *this;
}
ControllerBuilder& ControllerBuilder::writeDefaults(bool on) {
  c_->writeDefaults = on;
  return *this;
}

ControllerBuilder& ControllerBuilder::layer(std::string name, float weight) {
  AnimatorLayer& l = c_->layers.emplace_back();
  l.name = std::move(name);
  l.weight = weight;
  // The index refers to the current layer's transitions, so it must be cleared here or a following
  // when() would address the wrong list.
  lastTransition_ = -1;
  return *this;
}

AnimatorLayer& ControllerBuilder::currentLayer() {
  // Lets a single-layer controller be built without calling layer() first.
  if (c_->layers.empty()) layer("Base Layer");
  return c_->layers.back();
}

// The pointer goes into a vector, so use it at once: adding another transition may move the
// elements.
StateTransition* ControllerBuilder::lastTransition() {
  if (lastTransition_ < 0) {
    log::warn("Animator controller \"" + c_->name + "\": a condition or timing given before any transition");
    return nullptr;
  }
  return &currentLayer().transitions[lastTransition_];
}

ControllerBuilder& ControllerBuilder::state(std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                                            std::string speedParameter) {
  AnimatorLayer& l = currentLayer();
  AnimatorState& s = l.states.emplace_back();
  s.name = std::move(name);
  // Without a clip the key stays empty, and compile() then treats the state as having none,
  // without a warning.
  if (clip) {
    // A builder's clips live in the controller's table under a key of their own.
    s.clipKey = "#" + s.name + "/" + clip->name;
    // The key is built before the move because it reads clip->name. State "Run" with clip "fast"
    // is stored under "#Run/fast".
    c_->clips[s.clipKey] = std::move(clip);
  }
  s.speed = speed;
  s.speedParameter = std::move(speedParameter);
  return *this;
}

ControllerBuilder& ControllerBuilder::defaultState(std::string name) {
  currentLayer().defaultState = std::move(name);
  return *this;
}

ControllerBuilder& ControllerBuilder::transition(std::string from, std::string to) {
  AnimatorLayer& l = currentLayer();
  StateTransition& t = l.transitions.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  lastTransition_ = static_cast<int>(l.transitions.size()) - 1;
  return *this;
}

ControllerBuilder& ControllerBuilder::anyTransition(std::string to, bool canTransitionToSelf) {
  transition("", std::move(to));
  // Needs no null check, since transition() has just set the index.
  lastTransition()->canTransitionToSelf = canTransitionToSelf;
  return *this;
}

ControllerBuilder& ControllerBuilder::when(std::string_view condition) {
  TransitionCondition c;
  if (!parseCondition(condition, c)) {
    log::warn("Animator controller \"" + c_->name + "\": cannot read condition \"" + std::string(condition) + "\"");
    // Only this condition is skipped; the transition stays, and compile() drops it if it ends up
    // with neither conditions nor an exit time.
    return *this;
  }
  if (StateTransition* t = lastTransition()) t->conditions.push_back(std::move(c));
  return *this;
}

ControllerBuilder& ControllerBuilder::when(std::string parameter, ConditionMode mode, float threshold) {
  // The -1 is a placeholder index until compile() looks the parameter up by name.
  if (StateTransition* t = lastTransition()) t->conditions.push_back({std::move(parameter), mode, threshold, -1});
  return *this;
}

ControllerBuilder& ControllerBuilder::exitTime(float normalized) {
  if (StateTransition* t = lastTransition()) {
    t->hasExitTime = true;
    t->exitTime = normalized;
  }
  return *this;
}

ControllerBuilder& ControllerBuilder::duration(float seconds) {
  if (StateTransition* t = lastTransition()) t->duration = seconds;
  return *this;
}

ControllerBuilder& ControllerBuilder::offset(float normalized) {
  if (StateTransition* t = lastTransition()) t->offset = normalized;
  return *this;
}

// The builder keeps sharing the returned controller, so later builder calls would change it too,
// without its indices being resolved again. Call this last.
std::shared_ptr<AnimatorController> ControllerBuilder::build() {
  c_->compile();
  return c_;
}

}  // namespace eng
