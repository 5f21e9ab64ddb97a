#pragma once
// The command line of the nightfall executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The longest game time a run, a script line or a picture may name: about eleven and a half days,
// finite so that no value keeps a headless run going for ever.
inline constexpr double kMaxGameTime = 1e6;
inline constexpr const char* kMaxGameTimeText = "1000000";

struct TimedPath {
  double time = 0;
  std::string path;
};

struct Options {
  bool headless = false;
  int fps = 60;
  int width = 1920;
  int height = 1080;
  bool sizeGiven = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string scene;  // name or build index; empty: the menu
  std::string store;
  std::string bindings;  // --bindings: the key bindings file (default beside the store)
  std::string logPath;
  std::optional<unsigned long long> seed;
  std::string script;
  std::string record;  // --record: the session's input written as a script
  std::vector<TimedPath> screenshots;
  std::vector<TimedPath> dumps;
  std::string statsPath;  // --stats: a CSV line at every wave start
  bool autoplay = false;
  bool noAds = false;    // --no-ads: the advertising service reads as unsupported
  std::string probeUrl;  // --probe-url: the connectivity probe's address ("none": no probe answers)
  bool fullscreen = false;
  bool version = false;
};

// Parses argv. Returns 0 to go on, -1 to exit successfully (help, version), or an exit code for
// bad arguments, with the message already printed.
int parseOptions(int argc, char** argv, Options& out);
// "T:PATH" -> TimedPath; false when malformed.
bool parseTimedPath(const std::string& text, TimedPath& out);

}  // namespace app
