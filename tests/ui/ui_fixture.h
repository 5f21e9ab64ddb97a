#pragma once
// An engine with input and interface on a screen of a chosen size, and fingers to touch it with.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using namespace eng;

class UiTest : public ::testing::Test {
 protected:
  UiTest() { input.setScreenSize(1920, 1080); }
  void screen(int w, int h) {
    input.setScreenSize(w, h);
    ui.layout();
  }
  void frame() { engine.frame(1.0 / 60); }
  // Where a finger touches the middle of an element.
  Vec2 at(Object* o) {
    Vec2 p{-1, -1};
    EXPECT_TRUE(ui.screenCenter(o, p)) << o->name << " is not on screen";
    return p;
  }
  Vec2 at(Component* c) { return at(c->object()); }
  // Screen pixels per canvas unit of the first canvas.
  float scale() { return ui.canvases().empty() ? 1.0f : ui.canvases().front()->scaleFactor(); }
  // Canvas units to screen pixels (y up to y down).
  Vec2 units(Vec2 u) { return Vec2(u.x, -u.y) * scale(); }

  void down(int f, Vec2 p) { input.pointerDown(f, p); }
  void move(int f, Vec2 p) { input.pointerMove(f, p); }
  void up(int f, Vec2 p) { input.pointerUp(f, p); }
  // A finger down and up on an element, one frame apart.
  void click(Object* o, int f = 0) {
    Vec2 p = at(o);
    down(f, p);
    frame();
    up(f, p);
    frame();
  }

  Engine engine;
  Input& input = engine.subsystem<Input>();
  UiSystem& ui = engine.subsystem<UiSystem>();
};

}  // namespace uitest
