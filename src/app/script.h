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

// Parses a script; malformed lines are reported in errors (with their line number) and skipped.
std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>& errors);

// Runs commands when their time comes. Verbs are registered by the parts that serve them.
class ScriptRunner {
 public:
  using Handler = std::function<bool(const std::vector<std::string>& args)>;
  void setCommands(std::vector<ScriptCommand> cmds);
  void addVerb(const std::string& verb, Handler h);
  bool knows(const std::string& verb) const { return verbs_.count(verb) > 0; }
  // Runs every command whose time is <= now.
  void run(double now);
  bool finished() const { return next_ >= cmds_.size(); }
  // Sees every command as it runs, before its verb does (the session recorder).
  std::function<void(const ScriptCommand&)> observer;

 private:
  std::vector<ScriptCommand> cmds_;
  size_t next_ = 0;
  std::map<std::string, Handler> verbs_;
};

}  // namespace app
