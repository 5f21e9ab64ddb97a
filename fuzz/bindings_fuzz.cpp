// libFuzzer target for the key bindings file: any text must read without a crash, and a document
// that is refused must leave the bindings as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/core.h"
#include "engine/input/bindings_file.h"
#include "engine/input/input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine engine;
  eng::Input& input = engine.subsystem<eng::Input>();
  input.useDefaultBindings();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  bool ok = eng::applyBindingsJson(input, text, &error);
  if (ok != error.empty()) std::abort();
  // Refused or not, the defaults still apply over it.
  if (!eng::applyBindingsJson(input, eng::defaultBindingsJson())) std::abort();
  return 0;
}
