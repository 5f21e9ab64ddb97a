#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <SDL2/SDL.h>

#include "app/frontend.h"
#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/core/dump.h"
#include "engine/net/web_request.h"
#include "engine/render/window_icon.h"
#include "game/economy/InternetCheck.h"

namespace app {
namespace {

// A public address made for connectivity checks (an empty answer, quickly); any answer counts.
constexpr const char* kPublicProbeUrl = "https://connectivitycheck.gstatic.com/generate_204";

// The frame lock: the main loop holds it while it handles events and steps a frame. A phone's OS tells
// the game it goes to the background on another thread and may stop the process right after, so the
// event watch saves at once, between two frames (recursive: on a desktop the watch runs on the main
// thread, inside the event poll).
std::recursive_mutex& frameLock() {
  static std::recursive_mutex m;
  return m;
}

int watchAppEvents(void*, SDL_Event* e) {
  if (e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_TERMINATING) {
    std::lock_guard<std::recursive_mutex> hold(frameLock());
    eng::Application::notifyBackground();
  }
  return 1;
}

// SDL turns SIGINT and SIGTERM into a quit event; SIGHUP (the terminal that started the game
// closes) would end the process without the exit save, so it asks for the same quit.
volatile std::sig_atomic_t hangUp = 0;
void onHangUp(int) { hangUp = 1; }
void catchHangUp() {
  struct sigaction sa {};
  sa.sa_handler = onHangUp;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGHUP, &sa, nullptr);
}

// A build index given in digits (one that does not fit an int is no scene), else the index of the
// scene of that name.
int sceneIndex(const std::string& given, int byName) {
  if (given.empty() || !std::all_of(given.begin(), given.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return byName;
  int n = -1;
  auto [end, ec] = std::from_chars(given.data(), given.data() + given.size(), n);
  return ec == std::errc() && end == given.data() + given.size() ? n : -1;
}

struct Due {
  std::vector<TimedPath> items;
  size_t next = 0;

  explicit Due(std::vector<TimedPath> all) : items(std::move(all)) {
    std::stable_sort(items.begin(), items.end(),
                     [](const TimedPath& a, const TimedPath& b) { return a.time < b.time; });
  }
  // Each item whose time has come, once.
  template <class Each>
  void take(double now, Each each) {
    while (next < items.size() && items[next].time <= now + 1e-9) each(items[next++].path);
  }
};

// SDL with a display (or headless with its offscreen and dummy drivers); false, said in one line,
// when there is none.
bool startSdl(const Options& opt) {
  // Which display there is, if any, is SDL's to find out: it knows every platform's kind.
  if (opt.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (opt.headless) {
      std::fprintf(stderr, "nightfall: SDL could not start: %s\n", SDL_GetError());
    } else {
      std::fprintf(stderr, "nightfall: no display could be opened (%s); run with --headless to play without a window\n",
                   SDL_GetError());
    }
    return false;
  }
  // SDL falls back to its offscreen driver when it finds no display at all; a window there is one
  // nobody sees, unless that driver was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
  if (!opt.headless && (SDL_GetNumVideoDisplays() < 1 || (invisible && !(asked && *asked)))) {
    std::fprintf(stderr, "nightfall: no display found; run with --headless to play without a window\n");
    SDL_Quit();
    return false;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_AddEventWatch(watchAppEvents, nullptr);
  catchHangUp();
  return true;
}

// The developer log file: every line exactly as written, for as long as it lives.
class LogFile {
 public:
  explicit LogFile(const std::string& path) {
    if (path.empty()) return;
    out_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*out_) {
      std::fprintf(stderr, "nightfall: cannot write the log to %s\n", path.c_str());
      out_.reset();
      return;
    }
    sink_ = eng::log::addSink([this](eng::log::Level, std::string_view line) {
      *out_ << line << '\n';
      out_->flush();
    });
  }
  ~LogFile() {
    if (sink_) eng::log::removeSink(sink_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  std::unique_ptr<std::ofstream> out_;
  int sink_ = 0;
};

// The game's window (none headless); false when one was wanted and could not be opened.
bool openWindow(const Options& opt, SDL_Window*& window) {
  window = nullptr;
  if (opt.headless) return true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = opt.sizeGiven ? opt.width : 1280, h = opt.sizeGiven ? opt.height : 720;
  window = SDL_CreateWindow("Nightfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    std::fprintf(stderr, "nightfall: no window could be opened (%s); run with --headless to play without a window\n",
                 SDL_GetError());
    return false;
  }
  eng::setWindowIcon(window, "icons/nightfall.svg");
  return true;
}

// The driver's own script verbs, then every part's hooks; false when the store cannot be opened.
bool installFrontends(Frontend& fe) {
  fe.script->addVerb("quit", [](const std::vector<std::string>&) {
    eng::Application::quit();
    return true;
  }, ScriptRunner::words(0));
  fe.script->addVerb("screenshot", [&fe](const std::vector<std::string>& a) {
    if (a.size() != 1) return false;
    if (!fe.screenshot || !fe.screenshot(a[0])) eng::log::error("Screenshot failed: " + a[0]);
    return true;
  }, ScriptRunner::words(1));

  bool ok = installStore(fe);
  installAudio(fe);
  installRender(fe);
  installInput(fe);
  installUi(fe);
  content::registerContent(*fe.engine);
  // The game's own house cards stand in for an advertising network.
  if (!(fe.options && fe.options->noAds)) content::installLocalAdverts(*fe.engine);
  // Headless runs (tests, tools) reach no address they were not given.
  const Options* o = fe.options;
  game::InternetCheck::ProbeUrl = o && !o->probeUrl.empty() ? o->probeUrl : o && !o->headless ? kPublicProbeUrl : "none";
  installGame(fe);
  installStats(fe);
  installRecord(fe);
  return ok;
}

// Reads --script into the runner; false (said, with every bad line) when it cannot run as written.
bool loadScript(const Options& opt, ScriptRunner& script) {
  if (opt.script.empty()) return true;
  // A folder opens as a stream on Linux and reads as nothing: say so rather than play no script.
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(opt.script, ec);
  std::ifstream in(opt.script);
  if (folder || !in) {
    std::fprintf(stderr, "nightfall: cannot read the script %s%s\n", opt.script.c_str(), folder ? ": it is a folder" : "");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Every line that cannot run is said, with its number, before anything plays: a script that runs
  // with a line left out would prove something else than it was written for.
  std::vector<std::string> errors;
  script.setCommands(parseScript(ss.str(), errors));
  for (std::string& e : script.validate()) errors.push_back(std::move(e));
  for (auto& e : errors) std::fprintf(stderr, "nightfall: script %s %s\n", opt.script.c_str(), e.c_str());
  return errors.empty();
}

// The first scene: by name or build index, the menu when none is given; -1 (said) when there is no
// such scene.
int firstScene(const Options& opt, eng::Engine& engine) {
  if (opt.scene.empty()) return 0;
  int index = sceneIndex(opt.scene, engine.scenes().indexOf(opt.scene));
  if (index >= 0 && index < engine.scenes().count()) return index;
  std::fprintf(stderr, "nightfall: no scene '%s'; scenes:", opt.scene.c_str());
  for (int i = 0; i < engine.scenes().count(); ++i) std::fprintf(stderr, " %d=%s", i, engine.scenes().nameAt(i).c_str());
  std::fprintf(stderr, "\n");
  return -1;
}

// What SDL delivered since the last frame, handed to every part.
void handleEvents(Frontend& fe, bool& fullscreen) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) eng::Application::quit();
    // Going to the background is saved by the event watch; a desktop window losing the focus is the
    // same moment for a player who walks away.
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      eng::Application::notifyBackground();
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      for (auto& f : fe.onResize) f(ev.window.data1, ev.window.data2);
    if (fe.window && ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) {
      fullscreen = !fullscreen;
      SDL_SetWindowFullscreen(fe.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    for (auto& f : fe.onEvent) f(ev);
  }
  if (hangUp) eng::Application::quit();
}

// Frames until the game quits or the run's length is reached.
void play(const Options& opt, Frontend& fe) {
  eng::Engine& engine = *fe.engine;
  Due shots{opt.screenshots}, dumps{opt.dumps};
  const double fixedDt = 1.0 / opt.fps;
  auto last = std::chrono::steady_clock::now();
  const auto minFrame = std::chrono::microseconds(1000000 / 60);
  bool fullscreen = opt.fullscreen;
  while (true) {
    const auto frameStart = std::chrono::steady_clock::now();
    std::unique_lock<std::recursive_mutex> frame(frameLock());
    handleEvents(fe, fullscreen);
    // Scripts, pictures and the run's length go by the frame clock, which runs on while the game
    // holds its time still under a chooser or a question.
    fe.script->run(engine.time().unscaledTime);
    for (auto& f : fe.beforeFrame) f();

    double dt = fixedDt;
    // A recorded session steps whole frames in a window too, so its replay is the same game.
    if (!opt.headless && opt.record.empty()) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (dt > 0.1) dt = 0.1;  // a stall (dragging the window) is not a leap in game time
    }
    engine.frame(dt);

    double t = engine.time().unscaledTime;
    shots.take(t, [&](const std::string& path) {
      if (!fe.screenshot || !fe.screenshot(path)) eng::log::error("Screenshot failed: " + path);
    });
    dumps.take(t, [&](const std::string& path) { eng::writeDump(engine, path); });

    if (!opt.headless && fe.render) fe.render();

    if (eng::Application::quitRequested()) break;
    if (opt.seconds && t + 1e-9 >= *opt.seconds) break;
    if (opt.frames && static_cast<long>(engine.time().frameCount) >= *opt.frames) break;
    frame.unlock();
    if (!opt.headless) {
      // At most 60 frames a second: many behaviours step by a fixed amount per frame.
      auto spent = std::chrono::steady_clock::now() - last;
      if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    } else if (const auto* web = engine.findSubsystem<eng::net::Web>(); web && web->running() > 0) {
      // A headless run outpaces the clock a hundredfold; while a web request is out its game time
      // goes no faster than real time, so an answer comes at the game time it would in a window
      // (20 ms late, not two seconds) and a scripted tap lands after it as a player's would.
      const auto due = frameStart + std::chrono::duration<double>(fixedDt);
      std::this_thread::sleep_until(std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
    }
  }
}

}  // namespace

int run(const Options& opt) {
  if (!startSdl(opt)) return 1;
  int exitCode = 0;
  SDL_Window* window = nullptr;
  {
    LogFile log(opt.logPath);
    if (opt.headless) eng::log::setEcho(false);
    if (!openWindow(opt, window)) exitCode = 1;
    if (exitCode == 0) {
      eng::Engine engine;
      if (opt.seed) engine.random().setSeed(*opt.seed);
      ScriptRunner script;
      Frontend fe;
      fe.options = &opt;
      fe.window = window;
      fe.engine = &engine;
      fe.script = &script;
      if (!installFrontends(fe)) exitCode = 1;
      if (exitCode == 0 && !loadScript(opt, script)) exitCode = 2;
      if (exitCode == 0) {
        for (auto& f : fe.onStart) f();
        int index = firstScene(opt, engine);
        if (index < 0) exitCode = 2;
        if (exitCode == 0) {
          engine.scenes().loadNow(index);
          play(opt, fe);
          for (auto& f : fe.onStop) f();
          eng::Application::notifyQuit();
          for (auto& f : fe.onExit) f();
        }
      }
    }
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

}  // namespace app
