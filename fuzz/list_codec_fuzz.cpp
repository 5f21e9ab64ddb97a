// libFuzzer target for the stored list codecs: any text must read without a crash, every piece
// must be either one id or one "Not a valid int", and every id read must write back and read again
// to the same ids.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/core/ListCodec.h"

namespace {
int notValid = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::setEcho(false);
  eng::log::addSink([](eng::log::Level, std::string_view line) { notValid += line == "Not a valid int"; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  notValid = 0;
  std::vector<int> ids = game::ReadIdList(text);
  size_t pieces = 1;
  for (char c : text) pieces += c == ',';
  if (ids.size() + static_cast<size_t>(notValid) != pieces) std::abort();

  // What was read writes back in the stored form and reads again to the same ids.
  std::string written = game::WriteIdList(ids);
  notValid = 0;
  if (game::ReadIdList(written) != ids || notValid != 1) std::abort();

  // Each piece parses to what its digits say.
  for (int id : ids)
    if (game::ParseInt(std::to_string(id)) != id) std::abort();
  return 0;
}
