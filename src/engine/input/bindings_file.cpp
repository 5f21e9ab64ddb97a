/*
 * Reads key, mouse and gamepad bindings from JSON and applies them to an Input. Each entry is
 * checked and turned into a stored operation; only when the whole document has passed are the old
 * bindings cleared and the operations run, so one bad entry changes nothing. loadBindingsFile puts
 * the built-in defaults in place first, then applies the player's file over them or, when it can't
 * read one, writes a default file.
 */
#include "engine/input/bindings_file.h"

#include <cstdio>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"

namespace eng {
namespace {

using json = nlohmann::json;
using Op = std::function<void(Input&)>;

// Written out on a first start, so it is also the player's example of the format and must itself
// pass applyBindingsJson.
const char* kDefaults = R"({
  "version": 1,
  "axes": {
    "Horizontal": ["A/D", "Left/Right"],
    "Vertical": ["S/W", "Down/Up"]
  },
  "sticks": {
    "left": ["Horizontal", "Vertical"]
  },
  "buttons": {
    "Fire": ["mouse:left", "Space", "pad:righttrigger"],
    "Reload": ["R", "pad:x"],
    "Interact": ["E", "pad:a"],
    "Primary": ["1", "pad:leftshoulder"],
    "Secondary": ["2", "pad:rightshoulder"],
    "Grenade": ["Q", "pad:lefttrigger"],
    "Kick": ["F", "pad:b"],
    "Drop": ["G", "pad:y"],
    "Sell": ["X", "pad:dpleft"],
    "Safety": ["T", "pad:back"],
    "Flashlight": ["L", "pad:dpup"],
    "NightVision": ["N", "pad:dpdown"],
    "Pause": ["Escape", "pad:start"]
  }
}
)";

// The first problem found: where is a path such as buttons.Fire[1], empty when the document as a
// whole is at fault, and what is the message.
struct Fault {
  std::string where, what;
};

SDL_Scancode keyNamed(const std::string& name) {
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  return SDL_GetScancodeFromName(name.c_str());
}

// One entry of a button's list, as an operation to run once the whole document has checked out.
bool buttonOp(const std::string& button, const std::string& entry, std::vector<Op>& ops, std::string& what) {
  // "mouse:left" splits into kind "mouse" and name "left"; "Space" has no colon, so its kind is
  // empty and the whole entry is a key name.
  auto colon = entry.find(':');
  std::string kind = colon == std::string::npos ? "" : entry.substr(0, colon);
  std::string name = colon == std::string::npos ? entry : entry.substr(colon + 1);
  if (kind == "mouse") {
    static const std::pair<const char*, Uint8> kMouse[] = {{"left", SDL_BUTTON_LEFT},
                                                           {"middle", SDL_BUTTON_MIDDLE},
                                                           {"right", SDL_BUTTON_RIGHT},
                                                           {"x1", SDL_BUTTON_X1},
                                                           {"x2", SDL_BUTTON_X2}};
    for (auto& [n, b] : kMouse)
      if (name == n) {
        // A structured binding can't be captured by a lambda before C++20, hence the plain copy.
        // The operations run after this function has returned, so they capture by value.
        Uint8 sdl = b;
        ops.push_back([button, sdl](Input& in) { in.bindMouseButton(button, sdl); });
        return true;
      }
    what = "unknown mouse button \"" + name + "\"";
    return false;
  }
  if (kind == "pad") {
    // SDL treats triggers as axes, so "righttrigger" is not found as a button and falls through to
    // the axis lookup. Stick axes such as "leftx" are found there too but refused, because a
    // button can only be bound to a trigger.
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) {
      ops.push_back([button, b](Input& in) { in.bindPadButton(button, b); });
      return true;
    }
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
      ops.push_back([button, a](Input& in) { in.bindPadTrigger(button, a); });
      return true;
    }
    what = "unknown pad button \"" + name + "\"";
    return false;
  }
  if (!kind.empty()) {
    what = "unknown kind \"" + kind + "\" (key names stand alone; mouse: and pad: name the others)";
    return false;
  }
  SDL_Scancode k = keyNamed(name);
  if (k == SDL_SCANCODE_UNKNOWN) {
    what = "unknown key \"" + name + "\"";
    return false;
  }
  ops.push_back([button, k](Input& in) { in.bindKey(button, k); });
  return true;
}

bool axisOp(const std::string& axis, const std::string& entry, std::vector<Op>& ops, std::string& what) {
  // "A/D": the first key pushes the axis to -1, the second to +1. A lone "/" is a key of its own, so
  // split at the last slash that leaves a name on both sides.
  auto slash = entry.rfind('/');
  // For "A//" the last slash ends the text, so the search steps back to index 1 and gives "A" and
  // "/". "A/" finds no earlier slash and a lone "/" stays at 0; both are rejected below.
  if (slash == entry.size() - 1 && slash > 0) slash = entry.rfind('/', slash - 1);
  if (slash == std::string::npos || slash == 0 || slash + 1 >= entry.size()) {
    what = "an axis entry is two keys, negative/positive, e.g. \"A/D\"";
    return false;
  }
  SDL_Scancode neg = keyNamed(entry.substr(0, slash)), pos = keyNamed(entry.substr(slash + 1));
  if (neg == SDL_SCANCODE_UNKNOWN || pos == SDL_SCANCODE_UNKNOWN) {
    what = "unknown key in \"" + entry + "\"";
    return false;
  }
  ops.push_back([axis, neg, pos](Input& in) { in.bindKeys(axis, neg, pos); });
  return true;
}

// A stick takes exactly one pair of axis names, not a list of alternatives, so this checks the
// whole value and is not wrapped in listOf.
bool stickOp(const std::string& stick, const json& axes, std::vector<Op>& ops, std::string& what) {
  SDL_GameControllerAxis x, y;
  if (stick == "left") {
    x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
  } else if (stick == "right") {
    x = SDL_CONTROLLER_AXIS_RIGHTX, y = SDL_CONTROLLER_AXIS_RIGHTY;
  } else {
    what = "unknown stick (left or right)";
    return false;
  }
  // Type and size are tested first because operator[] on a const json array does not check its
  // range.
  if (!axes.is_array() || axes.size() != 2 || !axes[0].is_string() || !axes[1].is_string()) {
    what = "a stick names two axes, [horizontal, vertical]";
    return false;
  }
  std::string h = axes[0], v = axes[1];
  ops.push_back([h, v, x, y](Input& in) { in.bindPadStick(h, v, x, y); });
  return true;
}

// Walks one section: an object of name -> list of strings (or, for sticks, a pair).
template <class Each>
bool section(const json& doc, const char* key, Each each, Fault& fault) {
  // A section may be left out. The test is also needed because operator[] on a const json object
  // requires the key to exist.
  if (!doc.contains(key)) return true;
  const json& sec = doc[key];
  if (!sec.is_object()) {
    fault = {key, "must be an object"};
    return false;
  }
  // The json type keeps object keys sorted, so names are visited in that order, not the file's,
  // and the walk stops at the first fault.
  for (auto it = sec.begin(); it != sec.end(); ++it)
    if (!each(it.key(), it.value(), std::string(key) + "." + it.key(), fault)) return false;
  return true;
}

// Adapts a check for one text entry to the callback section expects, which gets a name and its
// whole list.
template <class One>
auto listOf(One one) {
  return [one](const std::string& name, const json& list, const std::string& where, Fault& fault) {
    if (!list.is_array()) {
      fault = {where, "must be a list"};
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string what;
      if (!list[i].is_string()) what = "must be a text";
      // A non-empty what means the entry is not a string; testing it first keeps get from throwing
      // on the wrong type.
      if (what.empty() && one(name, list[i].template get<std::string>(), what)) continue;
      fault = {where + "[" + std::to_string(i) + "]", what};
      return false;
    }
    return true;
  };
}

}  // namespace

const std::string& defaultBindingsJson() {
  static const std::string text = kDefaults;
  return text;
}

// Returns false and fills error, if given, with the first fault; input is then left as it was.
bool applyBindingsJson(Input& input, std::string_view text, std::string* error) {
  Fault fault;
  std::vector<Op> ops;
  // The final false turns exceptions off: bad JSON comes back as a discarded value, tested next.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  bool ok = true;
  if (doc.is_discarded()) {
    fault = {"", "not valid JSON"};
    ok = false;
  } else if (!doc.is_object()) {
    fault = {"", "must be a JSON object"};
    ok = false;
  }
  // Each section runs only while ok holds, so the first fault is not overwritten by a later one.
  ok = ok &&
       section(doc, "axes",
               listOf([&](const std::string& n, const std::string& e, std::string& w) { return axisOp(n, e, ops, w); }),
               fault);
  ok = ok && section(
                 doc, "sticks",
                 [&](const std::string& n, const json& v, const std::string& where, Fault& f) {
                   std::string what;
                   if (stickOp(n, v, ops, what)) return true;
                   f = {where, what};
                   return false;
                 },
                 fault);
  ok = ok && section(doc, "buttons", listOf([&](const std::string& n, const std::string& e, std::string& w) {
                       return buttonOp(n, e, ops, w);
                     }),
                     fault);
  if (!ok) {
    // Gives, for example, buttons.Fire[1]: unknown key "Foo".
    if (error) *error = fault.where.empty() ? fault.what : fault.where + ": " + fault.what;
    return false;
  }
  // Nothing is left to check from here on, so clearing can't be followed by a rejected entry.
  input.clearBindings();
  for (auto& op : ops) op(input);
  return true;
}

void loadBindingsFile(Input& input, const std::string& path) {
  // Defaults go in first, so each early return and a rejected file leave them in force.
  input.useDefaultBindings();
  if (path.empty()) return;
  std::string text;
  if (!Resources::readFile(path, text)) {
    // First start: write the defaults for the player to edit, whole or not at all.
    std::string tmp = path + ".tmp";
    const std::string& defaults = defaultBindingsJson();
    SDL_RWops* out = SDL_RWFromFile(tmp.c_str(), "wb");
    bool written = out && SDL_RWwrite(out, defaults.data(), 1, defaults.size()) == defaults.size();
    // Buffered data may only fail to reach the disk on closing, so the close result counts too.
    // SDL_RWclose stands first in the && so that it also runs after a short write.
    if (out) written = SDL_RWclose(out) == 0 && written;
    // The rename happens only once the temporary file is complete, so a failed write never leaves
    // a partial file under the real name.
    if (!written || std::rename(tmp.c_str(), path.c_str()) != 0) {
      log::warn("Bindings file could not be written: " + path);
      std::remove(tmp.c_str());
    }
    return;
  }
  std::string error;
  if (!applyBindingsJson(input, text, &error))
    log::warn("Bindings file " + path + ": " + error + "; using the default keys");
}

}  // namespace eng
