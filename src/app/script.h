#pragma once
// Timed input scripts: one command per line, "T verb args", T in seconds of game time.
// Blank lines and lines starting with '#' are ignored.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  double time = 0;
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

// Parses a script; malformed lines (no time, a time that is not a finite number of seconds from 0 to
// kMaxGameTime, no verb) are reported in errors (with their line number) and skipped.
std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>& errors);

// Runs commands when their time comes. Verbs are registered by the parts that serve them.
class ScriptRunner {
 public:
  using Handler = std::function<bool(const std::vector<std::string>& args)>;
  // What a verb's arguments must be, checked when the script is loaded: "" when they are right,
  // else what was expected ("expected X and Y, each from 0 to 1").
  using ArgCheck = std::function<std::string(const std::vector<std::string>& args)>;
  void setCommands(std::vector<ScriptCommand> cmds);
  // Without a check the verb keeps the one given earlier (a part may serve a verb another checks).
  void addVerb(const std::string& verb, Handler h, ArgCheck check = {});
  bool knows(const std::string& verb) const { return verbs_.count(verb) > 0; }
  // Takes out the commands whose verb is unknown or whose arguments fail their verb's check; one
  // line for each, with its line number.
  std::vector<std::string> validate();

  // Exactly n arguments, of any kind.
  static ArgCheck words(size_t n);
  // Exactly n finite numbers, each from lo to hi.
  static ArgCheck numbers(size_t n, double lo, double hi, const std::string& what);
  // Runs every command whose time is <= now.
  void run(double now);
  bool finished() const { return next_ >= cmds_.size(); }
  // Sees every command as it runs, before its verb does (the session recorder).
  std::function<void(const ScriptCommand&)> observer;

 private:
  std::vector<ScriptCommand> cmds_;
  size_t next_ = 0;
  std::map<std::string, Handler> verbs_;
  std::map<std::string, ArgCheck> checks_;
};

// A finite number from lo to hi, the whole text ("nan", "1e400" and "2x" are not).
bool parseNumberIn(const std::string& text, double lo, double hi, double& out);

}  // namespace app
