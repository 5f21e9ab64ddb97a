#pragma once
// Headless runs of the game's own scenes: a fresh engine and store, the build list of the game,
// the interface on a 1920x1080 screen, and fingers to touch it with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"

namespace flowtest {

class Game : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Input& input = engine.subsystem<eng::Input>();
  eng::UiSystem& ui = engine.subsystem<eng::UiSystem>();
  eng::log::Capture log;

  void SetUp() override {
    eng::Prefs::reset();
    engine.random().setSeed(5);
    input.setScreenSize(1920, 1080);
    input.useDefaultBindings();
    content::registerContent(engine);
  }

  // The stick scheme is chosen, so the chooser does not cover the screen.
  void chooseSticks() { eng::Prefs::SetInt(game::PrefKeys::Control_Scheme, 0); }

  void start(const std::string& scene) { engine.scenes().loadNow(scene); }
  void run(double seconds) { engine.runUntil(engine.time().time + seconds); }
  void frames(int n) { engine.runFrames(n); }
  std::string scene() const { return eng::activeScene().name(); }
  // Runs until the scene of that name is the active one (false after `limit` seconds).
  bool runUntilScene(const std::string& name, double limit = 10) {
    const double end = engine.time().time + limit;
    while (scene() != name && engine.time().time < end) frames(1);
    return scene() == name;
  }
  bool runUntil(const std::function<bool()>& done, double limit) {
    const double end = engine.time().time + limit;
    while (!done() && engine.time().time < end) frames(1);
    return done();
  }

  // The first active object of that name below the object with the tag.
  static eng::Object* find(eng::Object* root, const std::string& name) {
    if (!root) return nullptr;
    for (eng::Object* c : root->children()) {
      if (!c->activeInHierarchy()) continue;
      if (c->name == name) return c;
      if (eng::Object* d = find(c, name)) return d;
    }
    return nullptr;
  }
  static eng::Object* under(const char* tag, const std::string& name) { return find(game::FindWithTag(tag), name); }
  static bool shown(const char* tag) {
    eng::Object* o = game::FindWithTag(tag);
    auto* c = o ? o->getComponent<eng::Canvas>() : nullptr;
    return c && c->shown();
  }

  // A finger down and up on an interface element, as a player taps it.
  void tap(eng::Object* o) {
    eng::Vec2 at{-1, -1};
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(ui.screenCenter(o, at)) << o->name << " is not on the screen";
    input.tap(at);
    frames(3);
  }
};

}  // namespace flowtest
