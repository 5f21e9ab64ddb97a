#include "engine/input/bindings_file.h"
#include "engine/input/input.h"

namespace eng {

// The defaults are the same document a fresh bindings file holds (see bindings_file.cpp and the README).
void Input::useDefaultBindings() { applyBindingsJson(*this, defaultBindingsJson()); }

}  // namespace eng
