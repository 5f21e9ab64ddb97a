#include "app/script.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"

namespace app {

std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>& errors) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream ls(line);
    std::string first;
    if (!(ls >> first) || first[0] == '#') continue;
    ScriptCommand c;
    c.line = n;
    try {
      size_t used = 0;
      c.time = std::stod(first, &used);
      if (used != first.size() || c.time < 0) throw 1;
    } catch (...) {
      errors.push_back("line " + std::to_string(n) + ": expected a time in seconds, got '" + first + "'");
      continue;
    }
    if (!(ls >> c.verb)) {
      errors.push_back("line " + std::to_string(n) + ": missing verb");
      continue;
    }
    std::string a;
    while (ls >> a) c.args.push_back(a);
    out.push_back(std::move(c));
  }
  // Stable: commands at the same time keep their order in the file.
  std::stable_sort(out.begin(), out.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return out;
}

void ScriptRunner::setCommands(std::vector<ScriptCommand> cmds) {
  cmds_ = std::move(cmds);
  next_ = 0;
}

void ScriptRunner::addVerb(const std::string& verb, Handler h) { verbs_[verb] = std::move(h); }

void ScriptRunner::run(double now) {
  while (next_ < cmds_.size() && cmds_[next_].time <= now + 1e-9) {
    const ScriptCommand& c = cmds_[next_++];
    if (observer) observer(c);
    auto it = verbs_.find(c.verb);
    if (it == verbs_.end()) {
      eng::log::error("script line " + std::to_string(c.line) + ": unknown verb '" + c.verb + "'");
      continue;
    }
    if (!it->second(c.args))
      eng::log::error("script line " + std::to_string(c.line) + ": bad arguments for '" + c.verb + "'");
  }
}

}  // namespace app
