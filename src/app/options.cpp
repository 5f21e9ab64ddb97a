/*
 * Turns argv into an Options struct, or into an exit code with the message already printed. CLI11
 * stores plain values straight into the struct, while the size, time limit, frame limit and timed
 * paths land in local strings first. Those strings are checked after the parse, and the first bad
 * one ends the call through refuse.
 */
#include "app/options.h"

#include "app/script.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>

namespace app {

bool parseTimedPath(const std::string& text, TimedPath& out) {
  // Splits at the first colon, so the path may hold more of them: "12.5:C:/a.png" gives time 12.5
  // and path "C:/a.png". An empty time or path is refused.
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  if (!parseNumberIn(text.substr(0, colon), 0, kMaxGameTime, out.time)) return false;
  out.path = text.substr(colon + 1);
  return true;
}

namespace {

// "WxH" and nothing after it, each side from 64 to 8192 pixels.
bool parseSize(const std::string& text, int& w, int& h) {
  char x = 0;
  int used = 0;
  // %n stores the characters consumed and does not count towards the 3 conversions. For
  // "640x480px" used is 7 against a length of 9, so trailing text fails.
  if (std::sscanf(text.c_str(), "%d%c%d%n", &w, &x, &h, &used) != 3 || used != static_cast<int>(text.size())) return false;
  return (x == 'x' || x == 'X') && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

// Returns the bad-argument exit code, so a caller can print and leave in one statement.
int refuse(const char* option, const std::string& expected, const std::string& got) {
  std::fprintf(stderr, "%s: expected %s, got '%s'\n", option, expected.c_str(), got.c_str());
  return 2;
}

}  // namespace

int parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Nightfall: defend the base against endless waves of zombies."};
  cli.set_version_flag("--version", std::string("nightfall ") + NF_VERSION);
  std::string size, seconds, frames;
  std::vector<std::string> shots, dumps;
  cli.add_flag("--headless", o.headless, "No window and no audio device; frames advance at --fps");
  cli.add_option("--fps", o.fps, "Frames per second of game time when headless (default 60)")->check(CLI::Range(1, 1000));
  cli.add_option("--size", size, "Window and frame size, WxH (default 1920x1080)");
  auto* sec = cli.add_option("--seconds", seconds, "Stop after this much game time (0 to 1000000 s)");
  auto* fr = cli.add_option("--frames", frames, "Stop after this many frames (0 to 60000000)");
  // Giving both limits is a parse error, so at most one is set.
  sec->excludes(fr);
  cli.add_option("--scene", o.scene, "Start in this scene (name or build index); default: the menu");
  cli.add_option("--store", o.store, "The save file (default: the per-user data folder)");
  cli.add_option("--bindings", o.bindings, "The key bindings file (default: bindings.json beside the save file)");
  cli.add_option("--log", o.logPath, "Write every developer log line to this file");
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--script", o.script, "Replay timed input from this file");
  cli.add_option("--record", o.record, "Write the session's input (touches, keys, pad, mouse) as a script to PATH");
  cli.add_option("--screenshot", shots, "T:PATH  write a PNG of the frame at game time T (repeatable)");
  cli.add_option("--dump", dumps, "T:PATH  write a JSON snapshot of the scene at game time T (repeatable)");
  cli.add_option("--stats", o.statsPath, "Write resident memory and object counts at every wave start to this CSV file");
  cli.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  cli.add_option("--probe-url", o.probeUrl,
                 "The address the connectivity probe asks every 5 s; \"none\": every probe fails at once (default: a public site in a window, none headless)");
  cli.add_flag("--no-ads", o.noAds, "No adverts: the advertising service reads as unsupported");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for help and version too, and exit gives 0 for them. They become -1 because 0
    // from this function means carry on; real errors all become 2.
    return cli.exit(e) == 0 ? -1 : 2;
  }
  // Every value is checked whole and bounded: a run must end, a frame must be a size SDL can make.
  const std::string timeRange = std::string("a number of seconds from 0 to ") + kMaxGameTimeText;
  if (!size.empty()) {
    int w = 0, h = 0;
    if (!parseSize(size, w, h)) return refuse("--size", "WxH from 64x64 to 8192x8192, e.g. 1920x1080", size);
    o.width = w;
    o.height = h;
    o.sizeGiven = true;
  }
  if (!seconds.empty()) {
    double t = 0;
    if (!parseNumberIn(seconds, 0, kMaxGameTime, t)) return refuse("--seconds", timeRange, seconds);
    o.seconds = t;
  }
  if (!frames.empty()) {
    double n = 0;
    const bool whole = frames.find_first_not_of("0123456789") == std::string::npos;
    // The digit test turns away signs, fractions and exponents such as "1e3". The cap is 1000000
    // times 60, or 60000000, which fits even a 32-bit long in the cast below.
    if (!whole || !parseNumberIn(frames, 0, kMaxGameTime * 60, n))
      return refuse("--frames", "a whole number of frames from 0 to 60000000", frames);
    o.frames = static_cast<long>(n);
  }
  // The probe speaks http and https only; anything else would fail every probe without saying why.
  if (!o.probeUrl.empty() && o.probeUrl != "none") {
    std::string lower = o.probeUrl.substr(0, 8);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
      return refuse("--probe-url", "an http:// or https:// address, or none", o.probeUrl);
  }
  // The list's address picks the option name and the destination. Entries keep command-line order,
  // not time order.
  for (auto* list : {&shots, &dumps}) {
    for (auto& s : *list) {
      TimedPath tp;
      if (!parseTimedPath(s, tp))
        return refuse(list == &shots ? "--screenshot" : "--dump", "T:PATH with T " + timeRange, s);
      (list == &shots ? o.screenshots : o.dumps).push_back(tp);
    }
  }
  return 0;
}

}  // namespace app
