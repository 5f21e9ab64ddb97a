#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

bool parseTimedPath(const std::string& text, TimedPath& out) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  try {
    size_t used = 0;
    out.time = std::stod(text.substr(0, colon), &used);
    if (used != colon || out.time < 0) return false;
  } catch (...) {
    return false;
  }
  out.path = text.substr(colon + 1);
  return true;
}

int parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Nightfall: defend the base against endless waves of zombies."};
  cli.set_version_flag("--version", std::string("nightfall ") + NF_VERSION);
  std::string size;
  std::vector<std::string> shots, dumps;
  cli.add_flag("--headless", o.headless, "No window and no audio device; frames advance at --fps");
  cli.add_option("--fps", o.fps, "Frames per second of game time when headless (default 60)")->check(CLI::Range(1, 1000));
  cli.add_option("--size", size, "Window and frame size, WxH (default 1920x1080)");
  auto* sec = cli.add_option("--seconds", o.seconds, "Stop after this much game time");
  auto* fr = cli.add_option("--frames", o.frames, "Stop after this many frames");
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
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? -1 : 2;
  }
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 8192 || h > 8192) {
      std::fprintf(stderr, "--size: expected WxH, e.g. 1920x1080\n");
      return 2;
    }
    o.width = w;
    o.height = h;
    o.sizeGiven = true;
  }
  for (auto& s : shots) {
    TimedPath tp;
    if (!parseTimedPath(s, tp)) {
      std::fprintf(stderr, "--screenshot: expected T:PATH, got '%s'\n", s.c_str());
      return 2;
    }
    o.screenshots.push_back(tp);
  }
  for (auto& s : dumps) {
    TimedPath tp;
    if (!parseTimedPath(s, tp)) {
      std::fprintf(stderr, "--dump: expected T:PATH, got '%s'\n", s.c_str());
      return 2;
    }
    o.dumps.push_back(tp);
  }
  return 0;
}

}  // namespace app
