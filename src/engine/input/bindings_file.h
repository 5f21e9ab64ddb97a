#pragma once
// Keyboard, mouse and gamepad bindings as a readable JSON document, so players can change their keys.
//
//   {
//     "version": 1,
//     "axes":    { "Horizontal": ["A/D", "Left/Right"], ... },          negative/positive key
//     "sticks":  { "left": ["Horizontal", "Vertical"] },                 a pad stick drives two axes
//     "buttons": { "Fire": ["Space", "mouse:left", "pad:righttrigger"], "Reload": ["R", "pad:x"], ... }
//   }
//
// Keys use SDL's key names ("Space", "Left Shift", "1"), pad buttons and triggers SDL's controller
// names ("a", "leftshoulder", "dpup", "lefttrigger"), mouse buttons "left", "middle", "right", "x1",
// "x2". The defaults are one such document: the built-in bindings and a fresh file are the same text.
#include <string>
#include <string_view>

namespace eng {

class Input;

// The bindings the game starts with, as the document a fresh bindings file holds.
const std::string& defaultBindingsJson();

// Replaces the input's bindings with the document's. On any fault (not JSON, a wrong type, a name
// SDL does not know) nothing changes, false is returned and `error` says where, e.g.
// `buttons.Fire[1]: unknown key "Spcae"`.
bool applyBindingsJson(Input& input, std::string_view json, std::string* error = nullptr);

// Reads the bindings file at `path` into the input: a missing file is written with the defaults, a
// bad one is logged and left as it is (the player may mend it) while the defaults are used.
void loadBindingsFile(Input& input, const std::string& path);

}  // namespace eng
