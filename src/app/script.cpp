/*
 * Turns script text into timed commands and hands them to the handlers registered for their verbs
 * as game time passes. parseScript sorts the commands by time, setCommands takes the list, and
 * validate drops those with an unknown verb or refused arguments, so verbs must be registered
 * before validate is called. run then walks the list with next_, which goes back to the start only
 * in setCommands and validate. Script times and the numbers check both go through parseNumberIn,
 * so they accept the same number forms.
 */
#include "app/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/options.h"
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
    if (!parseNumberIn(first, 0, kMaxGameTime, c.time)) {
      errors.push_back("line " + std::to_string(n) + ": expected a time in seconds from 0 to " + kMaxGameTimeText +
                       ", got '" + first + "'");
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
  // The list must already be sorted by time, as parseScript leaves it: run stops at the first
  // command still to come.
  cmds_ = std::move(cmds);
  next_ = 0;
}

bool parseNumberIn(const std::string& text, double lo, double hi, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // Comparing end with the full length also refuses trailing spaces; out is written only on
  // success.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

void ScriptRunner::addVerb(const std::string& verb, Handler h, ArgCheck check) {
  verbs_[verb] = std::move(h);
  if (check) checks_[verb] = std::move(check);
}

ScriptRunner::ArgCheck ScriptRunner::words(size_t n) {
  return [n](const std::vector<std::string>& a) -> std::string {
    if (a.size() == n) return "";
    return n == 0 ? "expected no arguments" : n == 1 ? "expected one argument" : "expected " + std::to_string(n) + " arguments";
  };
}

ScriptRunner::ArgCheck ScriptRunner::numbers(size_t n, double lo, double hi, const std::string& what) {
  return [=](const std::vector<std::string>& a) -> std::string {
    bool ok = a.size() == n;
    double v = 0;
    // A wrong count leaves ok false, so the loop never reads past the end of a.
    for (size_t i = 0; ok && i < n; ++i) ok = parseNumberIn(a[i], lo, hi, v);
    return ok ? "" : "expected " + what;
  };
}

std::vector<std::string> ScriptRunner::validate() {
  std::vector<std::pair<int, std::string>> problems;
  std::vector<ScriptCommand> kept;
  for (ScriptCommand& c : cmds_) {
    std::string why;
    if (!knows(c.verb)) {
      why = "unknown verb '" + c.verb + "'";
    } else if (auto it = checks_.find(c.verb); it != checks_.end()) {
      why = it->second(c.args);
      if (!why.empty()) why = c.verb + ": " + why;
    }
    if (why.empty())
      kept.push_back(std::move(c));
    else
      problems.emplace_back(c.line, "line " + std::to_string(c.line) + ": " + why);
  }
  cmds_ = std::move(kept);
  next_ = 0;
  // In the order of the file, not of the times.
  std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& p : problems) out.push_back(std::move(p.second));
  return out;
}

void ScriptRunner::run(double now) {
  // The margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and a command at 1
  // still runs then.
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
