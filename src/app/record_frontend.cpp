// A replay for every bug report: "--record PATH" writes the session's real input as a script, and the
// raw input verbs it uses ("key", "mouse", "wheel", "finger", "pad", "focus") feed such lines back
// through the same path SDL's events take. With the same --seed, --scene and --size, "--script PATH"
// plays the same game again.
//
// Each line carries the frame clock at which its input reached the game (events are handed over
// right before the script runs and the frame steps, so a replayed line lands in the same frame as
// the recorded event). Times are written in the shortest form that reads back to the same double.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/frontend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace app {
namespace {

std::string number(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool readNumber(const std::string& s, double lo, double hi, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && out >= lo && out <= hi;
}

// SDL's key names may hold spaces ("Left Shift"); in a script they are written with underscores.
std::string keyWord(SDL_Scancode sc) {
  std::string n = SDL_GetScancodeName(sc);
  if (n.empty()) return "#" + std::to_string(static_cast<int>(sc));
  for (char& c : n)
    if (c == ' ') c = '_';
  return n;
}

bool readKey(const std::string& word, SDL_Scancode& out) {
  if (word.size() > 1 && word[0] == '#') {
    double v = 0;
    if (!readNumber(word.substr(1), 1, SDL_NUM_SCANCODES - 1, v)) return false;
    out = static_cast<SDL_Scancode>(static_cast<int>(v));
    return true;
  }
  std::string n = word;
  for (char& c : n)
    if (c == '_') c = ' ';
  out = SDL_GetScancodeFromName(n.c_str());
  return out != SDL_SCANCODE_UNKNOWN;
}

const char* kMouseNames[] = {"", "left", "middle", "right", "x1", "x2"};

bool readMouseButton(const std::string& word, Uint8& out) {
  for (Uint8 b = 1; b <= 5; ++b)
    if (word == kMouseNames[b]) {
      out = b;
      return true;
    }
  return false;
}

// The verbs that stand for raw events: the recorder writes these from the events themselves.
constexpr const char* kRawVerbs[] = {"key", "mouse", "wheel", "finger", "pad", "focus"};
bool isRawVerb(const std::string& v) {
  for (const char* raw : kRawVerbs)
    if (v == raw) return true;
  return false;
}

class Recorder {
 public:
  Recorder(Frontend& fe, const std::string& path) : fe_(fe), out_(path, std::ios::trunc) {
    if (!out_) return;
    const Options& o = *fe.options;
    out_ << "# nightfall " << NF_VERSION << " session recorded as a script; replay it with\n"
         << "#   --script THIS_FILE" << (o.seed ? " --seed " + std::to_string(*o.seed) : std::string())
         << (o.scene.empty() ? std::string() : " --scene " + o.scene) << " --size " << o.width << "x" << o.height
         << "\n";
  }
  bool ok() const { return static_cast<bool>(out_); }
  double now() const { return fe_.engine->time().unscaledTime; }
  void line(const std::string& text) { lineAt(now(), text); }
  void lineAt(double t, const std::string& text) { out_ << number(t) << ' ' << text << '\n'; }
  // Called right before each frame steps; the time of the last frame's start ends the replay.
  void frameStarts() {
    lastFrameStart_ = now();
    out_.flush();
  }
  double lastFrameStart() const { return lastFrameStart_; }

  void event(const SDL_Event& e) {
    eng::Input& in = fe_.engine->subsystem<eng::Input>();
    auto mx = [&](int x) { return number(static_cast<double>(x) / std::max(1, in.mouseSpaceWidth())); };
    auto my = [&](int y) { return number(static_cast<double>(y) / std::max(1, in.mouseSpaceHeight())); };
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        line(std::string("key ") + (e.type == SDL_KEYDOWN ? "down " : "up ") + keyWord(e.key.keysym.scancode) +
             (e.key.repeat ? " repeat" : ""));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) line("mouse move " + mx(e.motion.x) + " " + my(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button >= 1 && e.button.button <= 5)
          line(std::string("mouse ") + (e.type == SDL_MOUSEBUTTONDOWN ? "down " : "up ") +
               kMouseNames[e.button.button] + " " + mx(e.button.x) + " " + my(e.button.y));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          line("wheel " + number(e.wheel.preciseX * sign) + " " + number(e.wheel.preciseY * sign));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        line(std::string("finger ") +
             (e.type == SDL_FINGERDOWN ? "down "
              : e.type == SDL_FINGERUP ? "up "
                                       : "move ") +
             std::to_string(static_cast<long long>(e.tfinger.fingerId)) + " " + number(e.tfinger.x) + " " +
             number(e.tfinger.y));
        break;
      case SDL_CONTROLLERAXISMOTION:
        line(std::string("pad axis ") +
             SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)) + " " +
             std::to_string(e.caxis.value));
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        line(std::string("pad ") + (e.type == SDL_CONTROLLERBUTTONDOWN ? "down " : "up ") +
             SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) line("focus lost");
        break;
      default:
        break;
    }
  }

  void command(const ScriptCommand& c) {
    // Raw lines come back through the events they make; pictures are not input.
    if (isRawVerb(c.verb) || c.verb == "screenshot" || c.verb == "quit") return;
    std::string text = c.verb;
    for (auto& a : c.args) text += " " + a;
    line(text);
  }

 private:
  Frontend& fe_;
  std::ofstream out_;
  double lastFrameStart_ = 0;
};

// Builds the SDL event a raw verb stands for; false when the words do not make one.
bool makeEvent(const std::string& verb, const std::vector<std::string>& a, const eng::Input& in, SDL_Event& e) {
  e = SDL_Event{};
  double x = 0, y = 0;
  auto mousePoint = [&](size_t i) {
    if (a.size() != i + 2 || !readNumber(a[i], 0, 1, x) || !readNumber(a[i + 1], 0, 1, y)) return false;
    x *= in.mouseSpaceWidth();
    y *= in.mouseSpaceHeight();
    return true;
  };
  if (verb == "key") {
    SDL_Scancode sc;
    if (a.size() < 2 || a.size() > 3 || (a[0] != "down" && a[0] != "up") || !readKey(a[1], sc)) return false;
    if (a.size() == 3 && a[2] != "repeat") return false;
    e.type = a[0] == "down" ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = a[0] == "down" ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.repeat = a.size() == 3;
    return true;
  }
  if (verb == "mouse") {
    if (a.empty()) return false;
    if (a[0] == "move") {
      if (!mousePoint(1)) return false;
      e.type = SDL_MOUSEMOTION;
      e.motion.x = static_cast<Sint32>(std::lround(x));
      e.motion.y = static_cast<Sint32>(std::lround(y));
      return true;
    }
    Uint8 b = 0;
    if ((a[0] != "down" && a[0] != "up") || a.size() < 2 || !readMouseButton(a[1], b) || !mousePoint(2)) return false;
    e.type = a[0] == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = b;
    e.button.state = a[0] == "down" ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(x));
    e.button.y = static_cast<Sint32>(std::lround(y));
    return true;
  }
  if (verb == "wheel") {
    if (a.size() != 2 || !readNumber(a[0], -1000, 1000, x) || !readNumber(a[1], -1000, 1000, y)) return false;
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = static_cast<float>(x);
    e.wheel.preciseY = static_cast<float>(y);
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    return true;
  }
  if (verb == "finger") {
    double id = 0;
    if (a.size() != 4 || !readNumber(a[1], -9.0e15, 9.0e15, id) || !readNumber(a[2], 0, 1, x) ||
        !readNumber(a[3], 0, 1, y))
      return false;
    if (a[0] == "down")
      e.type = SDL_FINGERDOWN;
    else if (a[0] == "move")
      e.type = SDL_FINGERMOTION;
    else if (a[0] == "up")
      e.type = SDL_FINGERUP;
    else
      return false;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(id);
    e.tfinger.x = static_cast<float>(x);
    e.tfinger.y = static_cast<float>(y);
    return true;
  }
  if (verb == "pad") {
    if (a.size() == 3 && a[0] == "axis") {
      SDL_GameControllerAxis ax = SDL_GameControllerGetAxisFromString(a[1].c_str());
      double v = 0;
      if (ax == SDL_CONTROLLER_AXIS_INVALID || !readNumber(a[2], -32768, 32767, v)) return false;
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.axis = static_cast<Uint8>(ax);
      e.caxis.value = static_cast<Sint16>(v);
      return true;
    }
    if (a.size() == 2 && (a[0] == "down" || a[0] == "up")) {
      SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(a[1].c_str());
      if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
      e.type = a[0] == "down" ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = static_cast<Uint8>(b);
      e.cbutton.state = a[0] == "down" ? SDL_PRESSED : SDL_RELEASED;
      return true;
    }
    return false;
  }
  if (verb == "focus") {
    if (a.size() != 1 || a[0] != "lost") return false;
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return true;
  }
  return false;
}

}  // namespace

void installRecord(Frontend& fe) {
  if (!fe.engine || !fe.script) return;
  // The raw verbs work whether or not this run records: they are how a recording plays back.
  for (const char* verb : kRawVerbs) {
    std::string v = verb;
    fe.script->addVerb(v, [&fe, v](const std::vector<std::string>& a) {
      SDL_Event e;
      if (!makeEvent(v, a, fe.engine->subsystem<eng::Input>(), e)) return false;
      e.common.timestamp = SDL_GetTicks();
      // Handed to every event hook, as the driver hands over what SDL delivers.
      for (auto& f : fe.onEvent) f(e);
      return true;
    }, [&fe, v](const std::vector<std::string>& a) -> std::string {
      SDL_Event e;
      return makeEvent(v, a, fe.engine->subsystem<eng::Input>(), e) ? "" : "the words make no " + v + " event (see the README)";
    });
  }

  if (!fe.options || fe.options->record.empty()) return;
  auto rec = std::make_shared<Recorder>(fe, fe.options->record);
  if (!rec->ok()) {
    eng::log::error("Cannot write the recording to " + fe.options->record);
    return;
  }
  fe.onEvent.push_back([rec](const SDL_Event& e) { rec->event(e); });
  fe.script->observer = [rec](const ScriptCommand& c) { rec->command(c); };
  fe.beforeFrame.push_back([rec] { rec->frameStarts(); });
  // The end of the session: a quit before the last frame, so the replay steps as many frames.
  fe.onStop.push_back([rec] {
    rec->lineAt(rec->lastFrameStart(), "quit");
    rec->frameStarts();
  });
}

}  // namespace app
