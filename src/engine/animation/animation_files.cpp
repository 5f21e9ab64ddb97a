/*
 * Turns JSON text into animation clips and controllers. A load request goes to Resources, for
 * which the file readers here are registered; a reader gets the text, parses it as JSON and passes
 * it to parseClip or parseController. Those log and skip a malformed key, event, parameter or
 * transition, but a root that is not an object, or a member of a type the JSON library refuses,
 * yields null for the whole result. A controller with a base starts as a copy of it and takes its
 * changes in a fixed order: parameters, clips, layers, then single states. The last step is finish
 * for a clip and compile for a controller.
 */
#include "engine/animation/animation_files.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng::animfiles {
namespace {

using json = nlohmann::json;

constexpr const char* kDir = "animations/";

bool endsWith(std::string_view s, std::string_view tail) {
  // The size test must come first: for a string shorter than the tail the unsigned subtraction
  // would wrap round.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Missing or broken files are reported once, and not read again on every request.
bool failedBefore(const std::string& file) {
  static std::set<std::string> failed;
  // Asking also records: the first call for a file returns false and later ones true. The asset
  // root is part of the key, so the same name under another root is reported on its own.
  return !failed.insert(Resources::assetRoot() + "|" + file).second;
}

// ---- values ----

bool number(const json& v, float& out) {
  // Checked first because get throws on a value that is not a number; out is left alone on
  // failure.
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

bool hexDigit(char c, int& v) {
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else return false;
  return true;
}

// "#rrggbb" (opaque) or "#rrggbbaa".
bool hexColor(const std::string& s, Vec4& out, uint8_t& mask) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float c[4] = {0, 0, 0, 1};
  // Digit pairs sit at 1 + 2i and 2 + 2i, so 7 characters give three rounds and 9 give four.
  // "#ff8000" becomes 1, 128/255 (about 0.5), 0, with alpha left at its starting 1.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi, lo;
    if (!hexDigit(s[1 + i * 2], hi) || !hexDigit(s[2 + i * 2], lo)) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Vec4(c[0], c[1], c[2], c[3]);
  mask = 0b1111;  // without its two alpha digits a colour is opaque
  return true;
}

// An array of n numbers (2 <= n <= 4) or one number.
bool vector(const json& v, Vec4& out, int& n) {
  // A single number is reported as n = 1, which lets callers tell it from an array; an array of
  // one number is refused below.
  if (v.is_number()) {
    out = Vec4(v.get<float>());
    n = 1;
    return true;
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 4) return false;
  // A bad element may leave out partly written, so callers must drop it when this returns false.
  for (size_t i = 0; i < v.size(); ++i)
    if (!number(v[i], out[static_cast<int>(i)])) return false;
  n = static_cast<int>(v.size());
  return true;
}

// Gives the place of the letter in the vector: 'y' is 1, and 'a' is 3 for a colour. A letter that
// does not fit gives -1, which propertyOf takes as a sign that the key is not a component.
int component(char c, bool colour) {
  if (colour) {
    const char* s = "rgba";
    for (int i = 0; i < 4; ++i)
      if (s[i] == c) return i;
    return -1;
  }
  const char* s = "xyz";
  for (int i = 0; i < 3; ++i)
    if (s[i] == c) return i;
  return -1;
}

// One key value of a curve: fills v and the mask its shape implies.
bool keyValue(ClipCurve& curve, int single, const json& j, AnimationClip& clip, Vec4& v, uint8_t& mask) {
  v = Vec4(0.0f);
  // A key such as "position.y" takes one plain number and sets one bit: component 1 gives mask
  // 0b010. This goes before the switch, so the shapes accepted there do not apply to it.
  if (single >= 0) {
    float f;
    if (!number(j, f)) return false;
    v[single] = f;
    mask = static_cast<uint8_t>(1u << single);
    return true;
  }
  int n = 0;
  switch (curve.property) {
    case ClipProperty::Rotation:
      if (j.is_number()) {
        v.z = j.get<float>();
        mask = 0b100;
        return true;
      }
      if (!vector(j, v, n) || n != 3) return false;
      mask = 0b111;
      return true;
    case ClipProperty::Position:
    case ClipProperty::Scale:
      // Two numbers key x and y and leave z out of the mask. One number is accepted for a scale,
      // where it applies to all three axes, but not for a position.
      if (!vector(j, v, n) || n > 3) return false;
      if (n == 1) {
        if (curve.property == ClipProperty::Position) return false;
        mask = 0b111;  // a uniform scale
      } else {
        mask = n == 2 ? 0b011 : 0b111;
      }
      return true;
    case ClipProperty::Color:
      // The two forms differ in alpha: "#rrggbb" keys it as opaque, while an array of three
      // numbers leaves it out of the mask.
      if (j.is_string()) return hexColor(j.get<std::string>(), v, mask);
      if (!vector(j, v, n) || n < 3) return false;
      if (n == 3) v.w = 0;
      mask = n == 3 ? 0b0111 : 0b1111;
      return true;
    case ClipProperty::Sprite: {
      if (!j.is_string()) return false;
      std::string s = j.get<std::string>();
      auto it = std::find(clip.strings.begin(), clip.strings.end(), s);
      // Worked out before the push, which may invalidate the iterator. For a new path the distance
      // equals the old size, which is the place the path then gets.
      v.x = static_cast<float>(it - clip.strings.begin());
      if (it == clip.strings.end()) clip.strings.push_back(s);
      mask = 1;
      return true;
    }
    case ClipProperty::Active:
      // Numbers count as on from 0.5 upwards.
      if (j.is_boolean()) v.x = j.get<bool>() ? 1.0f : 0.0f;
      else if (j.is_number()) v.x = j.get<float>() >= 0.5f ? 1.0f : 0.0f;
      else return false;
      mask = 1;
      return true;
    case ClipProperty::Float:
      if (!number(j, v.x)) return false;
      mask = 1;
      return true;
  }
  return false;
}

// "rotation", "position.x", "color.a", "alpha", "sprite", "active", or a registered float name.
void propertyOf(const std::string& key, ClipProperty& p, int& single, std::string& field) {
  single = -1;
  std::string base = key;
  size_t dot = key.find('.');
  // Only a single character after the first dot counts as a component: "position.x" gives base
  // "position", while a longer ending leaves the key whole.
  if (dot != std::string::npos && dot + 2 == key.size()) base = key.substr(0, dot);
  if (base == "rotation") p = ClipProperty::Rotation;
  else if (base == "position") p = ClipProperty::Position;
  else if (base == "scale") p = ClipProperty::Scale;
  else if (base == "color") p = ClipProperty::Color;
  else if (key == "alpha") {
    // The same result as "color.a": component 3 of the colour.
    p = ClipProperty::Color;
    single = 3;
    return;
  } else if (key == "sprite") p = ClipProperty::Sprite;
  else if (key == "active") p = ClipProperty::Active;
  else {
    p = ClipProperty::Float;
    field = key;
    return;
  }
  if (base != key) single = component(key.back(), p == ClipProperty::Color);
  // A known base with a letter it does not have, such as "position.w", is treated as a registered
  // float field under its full name.
  if (base != key && single < 0) {
    p = ClipProperty::Float;
    field = key;
  }
}

// Each member other than "path" and "interp" is a curve of its own, so one entry can key several
// properties of the same object.
void parseCurve(const json& jc, const std::string& where, AnimationClip& clip) {
  if (!jc.is_object()) {
    log::warn(where + ": a curve entry is not an object; skipped");
    return;
  }
  // A "path" or "interp" that is not a string throws, and parseClip then gives up the whole clip.
  std::string path = jc.value("path", std::string());
  bool stepAll = jc.value("interp", std::string("linear")) == "step";
  for (auto it = jc.begin(); it != jc.end(); ++it) {
    if (it.key() == "path" || it.key() == "interp") continue;
    const std::string cwhere = where + " curve \"" + path + "\" " + it.key();
    if (!it.value().is_array()) {
      log::warn(cwhere + ": keys must be a list; skipped");
      continue;
    }
    ClipCurve curve;
    curve.path = path;
    int single = -1;
    propertyOf(it.key(), curve.property, single, curve.field);
    for (const json& k : it.value()) {
      Vec4 v;
      uint8_t mask = 0;
      float t = 0;
      // The tests run left to right, so shape and size are known before k[0] and k[1] are read.
      // The first good key fixes the curve's mask, because one mask serves all its keys: after [0,
      // [1, 2]] with mask 0b011, the key [1, [1, 2, 3]] with mask 0b111 is skipped.
      if (!k.is_array() || k.size() < 2 || k.size() > 3 || !number(k[0], t) ||
          !keyValue(curve, single, k[1], clip, v, mask) || (curve.mask && mask != curve.mask)) {
        log::warn(cwhere + ": bad key " + k.dump() + "; skipped");
        continue;
      }
      bool step = stepAll;
      // A third element overrides the entry's "interp" both ways: "step" holds this key, and any
      // other value makes it interpolate even when the entry says "step".
      if (k.size() == 3) step = k[2].is_string() && k[2].get<std::string>() == "step";
      curve.mask = mask;
      curve.times.push_back(t);
      curve.values.push_back(v);
      curve.stepped.push_back(step ? 1 : 0);
    }
    // A curve whose keys were all skipped is left out here.
    if (!curve.empty()) clip.curves.push_back(std::move(curve));
  }
}

MethodArg eventArg(const json& a) {
  // Integers are tested first because is_number is true for them too: 1 arrives as an int and 1.0
  // as a float. Booleans become the ints 1 and 0, and anything else gives an empty argument.
  if (a.is_number_integer()) return a.get<int>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  if (a.is_boolean()) return a.get<bool>() ? 1 : 0;
  return {};
}

// ---- controllers ----

bool parameterOf(const std::string& name, const json& v, AnimatorParameter& p) {
  p.name = name;
  p.defaultValue = 0;
  // In the short form the value itself says what it is: "trigger" names a type, true is a bool
  // that starts at 1, and 3 is a float that starts at 3. The object form has separate "type" and
  // "default" members, and its type is float when left out.
  json type = v, def;
  if (v.is_object()) {
    type = v.value("type", json("float"));
    def = v.contains("default") ? v["default"] : json();
  }
  if (type.is_string()) {
    const std::string t = type.get<std::string>();
    if (t == "float") p.type = ParamType::Float;
    else if (t == "int") p.type = ParamType::Int;
    else if (t == "bool") p.type = ParamType::Bool;
    else if (t == "trigger") p.type = ParamType::Trigger;
    else return false;
  } else if (type.is_boolean()) {
    p.type = ParamType::Bool;
    def = type;
  } else if (type.is_number()) {
    // A bare number is a float's default: "Speed": 0 means a float.
    p.type = ParamType::Float;
    def = type;
  } else {
    return false;
  }
  if (def.is_boolean()) p.defaultValue = def.get<bool>() ? 1.0f : 0.0f;
  else if (def.is_number()) p.defaultValue = def.get<float>();
  // An int's default loses its fraction, so 2.7 becomes 2; a trigger starts unset whatever the
  // file says.
  if (p.type == ParamType::Int) p.defaultValue = static_cast<float>(static_cast<int>(p.defaultValue));
  if (p.type == ParamType::Trigger) p.defaultValue = 0;
  return true;
}

// Serves both new states and changes to states taken from a base, so it touches only what the JSON
// mentions.
void applyState(const json& js, const std::string& layer, AnimatorState& s, AnimatorController& c,
                const std::string& where) {
  if (js.contains("clip")) {
    const json& clip = js["clip"];
    if (clip.is_string()) {
      s.clipKey = clip.get<std::string>();
    } else if (clip.is_object()) {
      // For layer "Base" and state "Idle" the key is "#Base/Idle". The layer name keeps states of
      // the same name in different layers apart.
      s.clipKey = "#" + layer + "/" + s.name;  // an inline clip's own entry in the clip table
      if (auto parsed = parseClip(clip, s.name, where)) c.clips[s.clipKey] = parsed;
    } else if (clip.is_null()) {
      // An explicit null takes away the clip that a state had from its base; leaving "clip" out
      // keeps it.
      s.clipKey.clear();
    }
  }
  if (js.contains("speed") && js["speed"].is_number()) s.speed = js["speed"].get<float>();
  if (js.contains("speedParameter")) s.speedParameter = js.value("speedParameter", std::string());
}

void parseTransition(const json& jt, AnimatorLayer& layer, const std::string& where) {
  if (!jt.is_object() || !jt.contains("to") || !jt.contains("from")) {
    log::warn(where + ": a transition needs \"from\" (a state or \"*\") and \"to\"; skipped");
    return;
  }
  StateTransition t;
  t.from = jt.value("from", std::string());
  // An empty from stands for any state.
  if (t.from == "*" || t.from == "any") t.from.clear();
  t.to = jt.value("to", std::string());
  json when = jt.value("when", json::array());
  // A lone string is wrapped in a list so that the loop below handles both forms.
  if (when.is_string()) when = json::array({when});
  for (const json& w : when) {
    TransitionCondition c;
    if (!w.is_string() || !parseCondition(w.get<std::string>(), c)) {
      log::warn(where + ": cannot read condition " + w.dump() + "; transition skipped");
      // One unreadable condition drops the transition as a whole; with the others alone it would
      // follow a different rule from the one in the file.
      return;
    }
    t.conditions.push_back(std::move(c));
  }
  if (jt.contains("exitTime") && jt["exitTime"].is_number()) {
    t.hasExitTime = true;
    t.exitTime = jt["exitTime"].get<float>();
  }
  // Giving "exitTime" is enough to switch it on, and an explicit "hasExitTime" has the last word:
  // false keeps the stored time but leaves it off.
  t.hasExitTime = jt.value("hasExitTime", t.hasExitTime);
  t.duration = jt.value("duration", 0.0f);
  t.offset = jt.value("offset", 0.0f);
  t.canTransitionToSelf = jt.value("canTransitionToSelf", false);
  layer.transitions.push_back(std::move(t));
}

// Takes the controller as well, because inline clips of the layer's states go into the
// controller's clip table.
AnimatorLayer parseLayer(const json& jl, AnimatorController& c, const std::string& where) {
  AnimatorLayer layer;
  layer.name = jl.value("name", std::string("Layer"));
  const std::string lwhere = where + " layer \"" + layer.name + "\"";
  layer.weight = jl.value("weight", 1.0f);
  layer.defaultState = jl.value("default", std::string());
  for (const json& js : jl.value("states", json::array())) {
    if (!js.is_object() || !js.contains("name") || !js["name"].is_string()) {
      log::warn(lwhere + ": a state needs a name; skipped");
      continue;
    }
    AnimatorState s;
    s.name = js["name"].get<std::string>();
    applyState(js, layer.name, s, c, lwhere);
    layer.states.push_back(std::move(s));
  }
  for (const json& jt : jl.value("transitions", json::array())) parseTransition(jt, layer, lwhere);
  return layer;
}

// Controllers being loaded, to catch a "base" chain that comes back to itself.
std::vector<std::string>& loading() {
  // Shared by nested reads: a base is read while its derived controller is still being parsed, and
  // both must be on the same list.
  static std::vector<std::string> v;
  return v;
}

std::map<std::string, std::string>& indexFor(const std::string& root) {
  static std::map<std::string, std::map<std::string, std::string>> byRoot;
  auto it = byRoot.find(root);
  if (it != byRoot.end()) return it->second;
  // The entry is made before the file is read, so a root without an index file is tried once and
  // then keeps an empty index. Returned references stay valid, as a std::map does not move its
  // elements when it grows.
  auto& index = byRoot[root];
  std::string text;
  const std::string file = std::string(kDir) + "controllers.json";
  if (!Resources::readText(file, text)) return index;
  try {
    json j = json::parse(text);
    for (auto e = j.begin(); e != j.end(); ++e)
      if (e.value().is_string()) index[e.key()] = e.value().get<std::string>();
  } catch (const json::exception& e) {
    log::error("Animation: bad JSON in \"" + file + "\": " + e.what());
  }
  return index;
}

// The text of a file under assets/animations; a missing or broken file is reported once per path.
bool readFile(const std::string& file, const std::string& what, json& out) {
  std::string text;
  if (!Resources::readText(file, text)) {
    if (!failedBefore(file)) log::error("Animation: cannot read " + what + " file \"" + file + "\"");
    return false;
  }
  try {
    out = json::parse(text);
  } catch (const json::exception& e) {
    if (!failedBefore(file)) log::error("Animation: bad JSON in \"" + file + "\": " + e.what());
    return false;
  }
  return true;
}

std::shared_ptr<AnimationClip> readClipFile(const std::string& path) {
  json j;
  if (!readFile(kDir + path, "clip", j)) return nullptr;
  // "hero/walk.clip.json" becomes "walk": the folders go first, then the 10 characters of the
  // ending. A "name" inside the file takes precedence.
  std::string name = path;
  if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (endsWith(name, ".clip.json")) name.resize(name.size() - 10);
  return parseClip(j, name, "clip \"" + path + "\"");
}

std::shared_ptr<AnimatorController> readControllerFile(const std::string& path) {
  json j;
  if (!readFile(kDir + controllerFile(path), "controller", j)) return nullptr;
  auto& stack = loading();
  // If A has base B and B has base A, the read of A puts it on the list, and when B's base leads
  // back here A is found and null is returned. B then fails for want of a base, and so does A.
  if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
    log::error("Animation: controller \"" + path + "\" is its own base");
    return nullptr;
  }
  stack.push_back(path);
  auto c = parseController(j, path, "controller \"" + path + "\"");
  // Reached for broken content too, since parseController turns JSON errors into null; a path left
  // on the list would make every later read of it fail.
  stack.pop_back();
  return c;
}

}  // namespace

// ---- public ----

void registerLoaders() {
  static std::once_flag once;
  // Both load functions come through here first, so callers need no setup, and call_once keeps
  // simultaneous first requests from registering twice.
  std::call_once(once, [] {
    Resources::registerLoader<AnimationClip>(readClipFile);
    Resources::registerLoader<AnimatorController>(readControllerFile);
  });
}

std::shared_ptr<const AnimationClip> loadClip(const std::string& path) {
  registerLoaders();
  return Resources::load<AnimationClip>(path);
}

std::shared_ptr<const AnimatorController> loadController(const std::string& path) {
  registerLoaders();
  return Resources::load<AnimatorController>(path);
}

std::string controllerFile(const std::string& path) {
  auto& index = indexFor(Resources::assetRoot());
  // A name in the index wins over the naming rules below. Without one, a path ending in ".json" is
  // used as it is, and "Animations/Hero" becomes "Hero.controller.json". The result is relative to
  // kDir.
  if (auto it = index.find(path); it != index.end()) return it->second;
  if (endsWith(path, ".json")) return path;
  std::string_view p = path;
  if (p.substr(0, 11) == "Animations/") p.remove_prefix(11);
  return std::string(p) + ".controller.json";
}

std::shared_ptr<AnimationClip> parseClip(const json& j, const std::string& name, const std::string& where) {
  if (!j.is_object()) {
    log::error("Animation: " + where + " is not a JSON object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  // The value calls throw when a member is present with an unsuitable type, so a "length" given as
  // a string costs the whole clip, unlike a malformed key.
  try {
    clip->name = j.value("name", name);
    clip->length = j.value("length", 0.0f);
    // Read before "wrap", so that a recognised "wrap" decides when both are given.
    if (j.contains("loop")) clip->wrap = j.value("loop", false) ? WrapMode::Loop : WrapMode::Once;
    if (j.contains("wrap")) {
      const std::string w = j.value("wrap", std::string("once"));
      if (w == "loop") clip->wrap = WrapMode::Loop;
      else if (w == "hold") clip->wrap = WrapMode::Hold;
      else if (w == "once") clip->wrap = WrapMode::Once;
      else log::warn("Animation: " + where + ": unknown wrap \"" + w + "\"; plays once");
    }
    for (const json& jc : j.value("curves", json::array())) parseCurve(jc, where, *clip);
    for (const json& je : j.value("events", json::array())) {
      float t = 0;
      // The object test guards the value call, which throws on other types. A missing time comes
      // back as null, which number refuses just like a time of the wrong type.
      if (!je.is_object() || !number(je.value("time", json()), t) || !je.contains("method") ||
          !je["method"].is_string()) {
        log::warn("Animation: " + where + ": an event needs a time and a method; skipped");
        continue;
      }
      clip->events.push_back({t, je["method"].get<std::string>(), eventArg(je.value("arg", json()))});
    }
  } catch (const json::exception& e) {
    log::error("Animation: " + where + ": " + e.what());
    return nullptr;
  }
  // Needs all curves and events in place, since it sorts them and takes a missing length from the
  // latest one.
  clip->finish();
  return clip;
}

std::shared_ptr<AnimatorController> parseController(const json& j, const std::string& name,
                                                    const std::string& where) {
  if (!j.is_object()) {
    log::error("Animation: " + where + " is not a JSON object");
    return nullptr;
  }
  std::shared_ptr<AnimatorController> c;
  try {
    if (j.contains("base")) {
      const std::string basePath = j.value("base", std::string());
      auto base = AnimatorController::load(basePath);
      if (!base) {
        log::error("Animation: " + where + ": its base \"" + basePath + "\" did not load");
        return nullptr;
      }
      // A copy, because the loaded base is const and shared: the changes below must not reach it
      // or other controllers built on it.
      c = std::make_shared<AnimatorController>(*base);
    } else {
      c = std::make_shared<AnimatorController>();
    }
    c->name = name;
    // The present value is the fallback, so a derived controller keeps its base's setting unless
    // the file names one.
    c->writeDefaults = j.value("writeDefaults", c->writeDefaults);

    const json params = j.value("parameters", json::object());
    for (auto it = params.begin(); it != params.end(); ++it) {
      const std::string& pname = it.key();
      const json& v = it.value();
      AnimatorParameter p;
      if (!parameterOf(pname, v, p)) {
        log::warn("Animation: " + where + ": parameter \"" + pname + "\" has an unknown type; skipped");
        continue;
      }
      auto same = std::find_if(c->parameters.begin(), c->parameters.end(),
                               [&](const AnimatorParameter& q) { return q.name == p.name; });
      // Replaced in place, so an overridden parameter keeps its position in the list and new ones
      // follow after it.
      if (same != c->parameters.end()) *same = p;
      else c->parameters.push_back(p);
    }

    const json clips = j.value("clips", json::object());
    for (auto it = clips.begin(); it != clips.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      // A string is the path of a clip file; anything else is parsed as an inline clip. When
      // either fails the table is not touched, so a base's clip under the same key remains.
      if (v.is_string()) {
        auto clip = AnimationClip::load(v.get<std::string>());
        if (clip) c->clips[key] = clip;
        else log::warn("Animation: " + where + ": clip \"" + key + "\" did not load");
      } else if (auto clip = parseClip(v, key, where + " clip \"" + key + "\"")) {
        c->clips[key] = clip;
      }
    }

    // Layers replace the base's layer of the same name, or come after the base's layers.
    for (const json& jl : j.value("layers", json::array())) {
      if (!jl.is_object()) continue;
      AnimatorLayer layer = parseLayer(jl, *c, where);
      int at = c->layerIndex(layer.name);
      // The whole layer is exchanged: states and transitions of the base's layer that the file
      // does not repeat are gone. Changing one state and keeping the rest is what "states" below
      // is for.
      if (at >= 0) c->layers[at] = std::move(layer);
      else c->layers.push_back(std::move(layer));
    }

    // Per-state changes of a derived controller: "State" (any layer) or "Layer/State".
    const json states = j.value("states", json::object());
    // Comes after the layers, so it also reaches states of layers that were added or replaced just
    // above.
    for (auto it = states.begin(); it != states.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      bool found = false;
      size_t slash = key.find('/');
      for (AnimatorLayer& l : c->layers) {
        // "Base/Run" changes Run in the layer Base alone, while "Run" changes it in every layer
        // that has such a state. The split is at the first slash, so a state name may contain
        // slashes but a layer named here may not.
        if (slash != std::string::npos && l.name != key.substr(0, slash)) continue;
        const std::string sname = slash == std::string::npos ? key : key.substr(slash + 1);
        for (AnimatorState& s : l.states)
          if (s.name == sname) {
            applyState(v, l.name, s, *c, where);
            found = true;
          }
      }
      if (!found) log::warn("Animation: " + where + ": no state \"" + key + "\" to change");
    }
  } catch (const json::exception& e) {
    log::error("Animation: " + where + ": " + e.what());
    return nullptr;
  }
  // Runs once parameters, clips, layers and states have their final form; a change made after it
  // would not be covered.
  c->compile();
  return c;
}

}  // namespace eng::animfiles
