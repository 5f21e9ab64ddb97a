#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL2/SDL_filesystem.h>

#include "app/frontend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/bindings_file.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace app {
namespace {

bool parseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == 0 && end != s.c_str();
}

// "--bindings PATH"; else bindings.json beside the save file (a --store profile keeps its own keys);
// else the per-user data folder.
std::string bindingsPath(const Options* options) {
  if (options && !options->bindings.empty()) return options->bindings;
  if (options && !options->store.empty())
    return (std::filesystem::path(options->store).parent_path() / "bindings.json").string();
  char* base = SDL_GetPrefPath("Nightfall", "Nightfall");
  if (!base) return {};
  std::string path = std::string(base) + "bindings.json";
  SDL_free(base);
  return path;
}

}  // namespace

void installInput(Frontend& fe) {
  if (!fe.engine) return;
  eng::Engine& engine = *fe.engine;
  eng::Input& input = engine.subsystem<eng::Input>();
  eng::loadBindingsFile(input, bindingsPath(fe.options));
  input.setScreenSize(fe.options ? fe.options->width : 1920, fe.options ? fe.options->height : 1080);
  if (fe.window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(fe.window, &w, &h);
    input.setWindowSize(w, h);
  }
  fe.onEvent.push_back([&input](const SDL_Event& e) { input.handleEvent(e); });
  fe.onResize.push_back([&input](int w, int h) { input.setWindowSize(w, h); });
  // Touch and mouse positions are pixels of the rendered frame, whatever size it has now.
  fe.beforeFrame.push_back([&input, &engine] {
    if (auto* r = engine.findSubsystem<eng::Renderer>(); r && r->isOpen()) input.setScreenSize(r->width(), r->height());
  });

  if (!fe.script) return;
  // "axis NAME VALUE" holds the axis at VALUE until changed; "axis NAME none" lets go of it.
  fe.script->addVerb("axis", [&input](const std::vector<std::string>& a) {
    if (a.size() != 2) return false;
    if (a[1] == "none" || a[1] == "off") {
      input.clearOverride(a[0]);
      return true;
    }
    float v = 0;
    if (!parseFloat(a[1], v)) return false;
    input.overrideAxis(a[0], v);
    return true;
  }, [](const std::vector<std::string>& a) -> std::string {
    double v = 0;
    if (a.size() == 2 && (a[1] == "none" || a[1] == "off" || parseNumberIn(a[1], -1, 1, v))) return "";
    return "expected a NAME and a VALUE from -1 to 1 (or none)";
  });
  // "tap X Y": a finger down and up at a point given as fractions of the screen.
  fe.script->addVerb("tap", [&input](const std::vector<std::string>& a) {
    float x = 0, y = 0;
    if (a.size() != 2 || !parseFloat(a[0], x) || !parseFloat(a[1], y)) return false;
    if (x < 0 || x > 1 || y < 0 || y > 1) return false;
    input.tap({x * input.screenWidth(), y * input.screenHeight()});
    return true;
  }, ScriptRunner::numbers(2, 0, 1, "X and Y, each from 0 to 1"));
  // Virtual buttons; the interface also lets these hold on-screen buttons by object name.
  fe.script->addVerb("hold", [&input](const std::vector<std::string>& a) {
    if (a.size() != 1) return false;
    input.pressButton(a[0], eng::Input::kScriptSource);
    return true;
  }, ScriptRunner::words(1));
  fe.script->addVerb("release", [&input](const std::vector<std::string>& a) {
    if (a.size() != 1) return false;
    input.releaseButton(a[0], eng::Input::kScriptSource);
    return true;
  }, ScriptRunner::words(1));
}

}  // namespace app
