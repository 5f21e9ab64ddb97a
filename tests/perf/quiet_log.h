#pragma once
// What the short forms and benchmarks share: a log kept off the terminal that counts its error
// lines and stores nothing (a capture would keep every line, which is heap that grows with the
// game), and the bytes in use on the C heap (SDL, its textures and SDL_ttf allocate there, not
// through new).
#include <malloc.h>

#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace perf {

class QuietLog {
 public:
  QuietLog() {
    eng::log::setEcho(false);
    id_ = eng::log::addSink([this](eng::log::Level l, std::string_view) { errors += l == eng::log::Level::Error; });
  }
  ~QuietLog() {
    eng::log::removeSink(id_);
    eng::log::setEcho(true);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  int errors = 0;

 private:
  int id_;
};

inline int64_t cHeapInUse() { return static_cast<int64_t>(mallinfo2().uordblks); }

}  // namespace perf
