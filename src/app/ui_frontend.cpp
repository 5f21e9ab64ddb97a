#include <map>
#include <memory>
#include <string>

#include "app/frontend.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace app {

void installUi(Frontend& fe) {
  if (!fe.engine) return;
  eng::Engine& engine = *fe.engine;
  eng::UiSystem& ui = engine.subsystem<eng::UiSystem>();
  eng::Input& input = ui.input();
  eng::Renderer& renderer = eng::Renderer::of(engine);

  // The interface draws over the world; never tinted by its light.
  auto painter = std::make_shared<eng::UiPainter>([&renderer](const std::string& p) { return renderer.sprite(p); });
  renderer.addOverlay(100, [painter, &ui](SDL_Renderer* r) { painter->draw(ui, r); });
  fe.onStop.push_back([painter] { painter->release(); });

  if (!fe.script) return;
  // Scripted fingers go through the same path as a player's: they go down on the screen at the
  // object's centre, and whatever is on top there gets them.
  struct Held {
    int finger;
    eng::Vec2 at;
  };
  auto held = std::make_shared<std::map<std::string, Held>>();
  // The object of that name a player sees (on a shown canvas, the topmost of several). True when
  // the name is an interface object's at all; `at` is (-1, -1) when none of them can be seen.
  auto onScreen = [&ui](const std::string& name, eng::Vec2& at) {
    bool exists = false;
    eng::Object* o = ui.findVisible(name, &exists);
    if (!exists) return false;
    if (!o || !ui.screenCenter(o, at)) {
      eng::log::error("script: no visible interface object named '" + name + "'");
      at = {-1, -1};
    }
    return true;
  };
  // "hold NAME": a finger on the interface object of that name, else the virtual button NAME.
  fe.script->addVerb("hold", [&input, held, onScreen](const std::vector<std::string>& a) {
    if (a.size() != 1) return false;
    eng::Vec2 at;
    if (onScreen(a[0], at)) {
      if (at.x < 0 || held->count(a[0])) return true;
      int f = input.newScriptFinger();
      input.pointerDown(f, at);
      (*held)[a[0]] = {f, at};
      return true;
    }
    input.pressButton(a[0], eng::Input::kScriptSource);
    return true;
  });
  fe.script->addVerb("release", [&input, held](const std::vector<std::string>& a) {
    if (a.size() != 1) return false;
    auto it = held->find(a[0]);
    if (it != held->end()) {
      input.pointerUp(it->second.finger, it->second.at);
      held->erase(it);
      return true;
    }
    input.releaseButton(a[0], eng::Input::kScriptSource);
    return true;
  });
  // "click NAME": a tap on the interface object of that name.
  fe.script->addVerb("click", [&input, onScreen](const std::vector<std::string>& a) {
    if (a.size() != 1) return false;
    eng::Vec2 at;
    if (!onScreen(a[0], at)) {
      eng::log::error("script: no interface object named '" + a[0] + "'");
      return true;
    }
    if (at.x >= 0) input.tap(at);
    return true;
  }, ScriptRunner::words(1));
}

}  // namespace app
