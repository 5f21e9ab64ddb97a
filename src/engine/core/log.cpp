/*
 * Sends each log line to standard error, if echo is on, and then to the registered sinks in the
 * order they were added. The level helpers all go through write, and Capture is itself a sink,
 * registered for its object's lifetime.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace eng::log {
namespace {
struct State {
  std::map<int, Sink> sinks;
  int next = 1;
  bool echo = true;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void write(Level level, std::string_view line) {
  State& s = state();
  if (s.echo) {
    const char* tag = level == Level::Error ? "E " : level == Level::Warning ? "W " : "";
    // A string_view need not end in a null, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
  }
  // Copy: a sink may remove itself while we iterate.
  auto sinks = s.sinks;
  // A sink removed by an earlier one in this pass still gets this line.
  for (auto& [id, sink] : sinks) sink(level, line);
}

void info(std::string_view line) { write(Level::Info, line); }
void warn(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

int addSink(Sink sink) {
  State& s = state();
  int id = s.next++;
  s.sinks[id] = std::move(sink);
  return id;
}
void removeSink(int id) { state().sinks.erase(id); }
void setEcho(bool on) { state().echo = on; }

Capture::Capture() {
  id_ = addSink([this](Level level, std::string_view line) { lines_.push_back({level, std::string(line)}); });
}
Capture::~Capture() { removeSink(id_); }

int Capture::count(std::string_view text) const {
  int n = 0;
  // Adds 1 only when the whole line equals text; a substring does not count.
  for (const Line& l : lines_) n += l.text == text;
  return n;
}
int Capture::countErrors() const {
  int n = 0;
  for (const Line& l : lines_) n += l.level == Level::Error;
  return n;
}

}  // namespace eng::log
