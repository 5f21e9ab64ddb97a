// libFuzzer target for timed input scripts: any text must parse without a crash or a hang, every
// command kept has a finite time in range and a line number of the text, commands come out in time
// order, and the load-time checks take out exactly the lines whose verb or arguments are wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';

  std::vector<std::string> errors;
  std::vector<app::ScriptCommand> cmds = app::parseScript(text, errors);
  double last = 0;
  for (const app::ScriptCommand& c : cmds) {
    if (!std::isfinite(c.time) || c.time < 0 || c.time > app::kMaxGameTime || c.time < last) std::abort();
    if (c.line < 1 || static_cast<size_t>(c.line) > lines || c.verb.empty()) std::abort();
    last = c.time;
  }

  // The verbs' checks as the game registers them, with handlers that count what runs.
  app::ScriptRunner runner;
  size_t ran = 0;
  auto count = [&](const std::vector<std::string>&) { return ++ran, true; };
  runner.addVerb("quit", count, app::ScriptRunner::words(0));
  runner.addVerb("hold", count, app::ScriptRunner::words(1));
  runner.addVerb("tap", count, app::ScriptRunner::numbers(2, 0, 1, "X and Y"));
  runner.setCommands(cmds);
  const size_t refused = runner.validate().size();
  size_t wellFormed = 0;
  for (const app::ScriptCommand& c : cmds) {
    double v = 0;
    const bool ok = (c.verb == "quit" && c.args.empty()) || (c.verb == "hold" && c.args.size() == 1) ||
                    (c.verb == "tap" && c.args.size() == 2 && app::parseNumberIn(c.args[0], 0, 1, v) &&
                     app::parseNumberIn(c.args[1], 0, 1, v));
    wellFormed += ok;
  }
  if (refused + wellFormed != cmds.size()) std::abort();
  runner.run(app::kMaxGameTime);
  if (ran != wellFormed || !runner.finished()) std::abort();
  return 0;
}
