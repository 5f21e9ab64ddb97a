// Virtual axes and buttons: how keyboard, mouse, pad, fingers and scripts reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"

namespace {

using eng::Input;
using eng::PointerEvent;
using eng::PointerKind;
using eng::PointerUse;
using eng::Vec2;

// Drives Input with SDL events, direct pad, mouse and pointer calls, and script sources, then
// reads the result back as named axes, buttons and touch counts. Default bindings are set before
// each test, tying keys and pad controls to names such as Fire and Horizontal. Device changes are
// followed by an engine frame before they are read, while the tests of script sources and
// overrides also read values with no frame between. Tests that watch pointer routing install a
// router, whose answer says what the pointer landed on.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input.useDefaultBindings(); }
  void frame() { engine.frame(1.0 / 60); }
  // SDL marks the key-downs it sends for a key already held with the repeat flag, so a test can
  // imitate both kinds.
  SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
  }
  eng::Engine engine;
  Input& input = engine.subsystem<Input>();
};

TEST_F(InputTest, KeysWalkOnTheNamedAxes) {
  struct Case {
    std::vector<SDL_Scancode> held;
    float h, v;
  } cases[] = {
      {{SDL_SCANCODE_D}, 1, 0},
      {{SDL_SCANCODE_A}, -1, 0},
      {{SDL_SCANCODE_W}, 0, 1},
      {{SDL_SCANCODE_S}, 0, -1},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, -1, 1},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},  // both ways cancel
      {{}, 0, 0},
  };
  for (auto& c : cases) {
    for (auto k : c.held) input.handleEvent(key(SDL_KEYDOWN, k));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), c.h);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), c.v);
    // Letting go and running a frame brings the axes back to rest, so one case cannot colour the
    // next.
    for (auto k : c.held) input.handleEvent(key(SDL_KEYUP, k));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
  }
}

TEST_F(InputTest, ButtonEdgesLastOneFrameAndKeyRepeatIsNotAPress) {
  input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_R));
  // The event arrives between frames; its down edge is visible after this frame and gone after the
  // next.
  frame();
  EXPECT_TRUE(input.getButton("Reload"));
  EXPECT_TRUE(input.getButtonDown("Reload"));
  EXPECT_TRUE(input.getKeyDown(SDL_SCANCODE_R));
  // This must keep Reload held without a second down edge, or holding R would count as pressing it
  // again and again.
  input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_R, true));
  frame();
  EXPECT_TRUE(input.getButton("Reload"));
  EXPECT_FALSE(input.getButtonDown("Reload"));
  input.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_R));
  frame();
  EXPECT_FALSE(input.getButton("Reload"));
  EXPECT_TRUE(input.getButtonUp("Reload"));
  frame();
  EXPECT_FALSE(input.getButtonUp("Reload"));
}

TEST_F(InputTest, AButtonHeldByTwoSourcesStaysHeldUntilBothLetGo) {
  // Each source has its own hold on a button, so one letting go cannot release the other's.
  Input::Source a = input.newSource(), b = input.newSource();
  input.pressButton("Fire", a);
  input.pressButton("Fire", b);
  input.releaseButton("Fire", a);
  EXPECT_TRUE(input.getButton("Fire"));
  // Only b still holds Fire: leaving out a gives true, leaving out b leaves nobody.
  EXPECT_TRUE(input.heldExcept("Fire", a));
  EXPECT_FALSE(input.heldExcept("Fire", b));
  input.releaseButton("Fire", b);
  EXPECT_FALSE(input.getButton("Fire"));
}

TEST_F(InputTest, TheStrongestSourceWinsAndAScriptOverrideBeatsThemAll) {
  Input::Source stick = input.newSource();
  // The stick pulls left by 0.4 and D pushes right by 1. The larger size wins outright; a sum
  // would give 0.6.
  input.setAxis("Horizontal", stick, -0.4f);
  input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_D));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(input.getAxisExcept("Horizontal", stick), 1);
  input.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_D));
  frame();
  // The stick's value was kept while the key outweighed it, so it returns without being set again.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.4f);
  // Smaller in size than the stick's 0.4, yet it wins, and it takes effect without a frame.
  input.overrideAxis("Horizontal", 0.25f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.25f);
  input.clearOverride("Horizontal");
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.4f);
}

TEST_F(InputTest, PadSticksHaveADeadZoneAndStillReachFullTilt) {
  struct Case {
    float x, y, h, v;
  } cases[] = {
      {0.15f, 0, 0, 0},   // resting thumb noise
      {1, 0, 1, 0},
      {0, -1, 0, 1},      // SDL's y points down
      {0.6f, 0, 0.5f, 0}, // rescaled past the dead zone
  };
  // The numbers fit a dead zone of 0.2: 0.15 lies inside it and gives 0, 0.6 gives (0.6 - 0.2) /
  // (1 - 0.2) = 0.5, and 1 still gives 1. Both axes are set in each case, so no tilt is left over
  // from the one before.
  for (auto& c : cases) {
    input.padAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    input.padAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), c.h, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(input.getAxis("Vertical"), c.v, 1e-5f) << c.x << "," << c.y;
  }
}

TEST_F(InputTest, PadTriggersAndButtonsPressTheirButtons) {
  input.padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
  input.padButton(SDL_CONTROLLER_BUTTON_X, true);
  frame();
  EXPECT_TRUE(input.getButton("Fire"));
  EXPECT_TRUE(input.getButton("Reload"));
  // The trigger need not come back to 0: it lets go of Fire somewhere between 0.9 and 0.2.
  input.padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f);
  input.padButton(SDL_CONTROLLER_BUTTON_X, false);
  frame();
  EXPECT_FALSE(input.getButton("Fire"));
  EXPECT_FALSE(input.getButton("Reload"));
}

TEST_F(InputTest, TheLeftMouseButtonFiresOnlyWhereNoControlTookIt) {
  std::vector<PointerEvent> seen;
  PointerUse answer = PointerUse::Control;
  // The lambda holds answer by reference, so changing it in the loop changes what the next press
  // meets.
  input.router = [&](const PointerEvent& e) {
    seen.push_back(e);
    return answer;
  };
  struct Case {
    PointerUse use;
    bool fires;
  } cases[] = {{PointerUse::Control, false}, {PointerUse::Field, true}, {PointerUse::None, true}};
  for (auto& c : cases) {
    answer = c.use;
    input.mouseButton(SDL_BUTTON_LEFT, true, {300, 200});
    frame();
    EXPECT_EQ(input.getButton("Fire"), c.fires);
    // The touch counts even when a control took the press; only Fire is held back.
    EXPECT_EQ(input.touchCount(), 1);  // the mouse is a finger
    input.mouseButton(SDL_BUTTON_LEFT, false, {300, 200});
    frame();
    EXPECT_FALSE(input.getButton("Fire"));
    EXPECT_EQ(input.touchCount(), 0);
  }
  // Three cases with a press and a release each make 6 events, so releases reach the router too.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].finger, eng::kMouseFinger);
  EXPECT_TRUE(seen[0].mouse);
}

TEST_F(InputTest, TouchesGetSmallIdsScreenPixelsAndSyntheticMouseEventsAreIgnored) {
  input.setScreenSize(2400, 1080);
  std::vector<PointerEvent> seen;
  input.router = [&](const PointerEvent& e) {
    seen.push_back(e);
    return PointerUse::None;
  };
  // SDL gives finger positions as fractions of the window: 0.9 * 2400 = 2160 and 0.8 * 1080 = 864.
  // The large SDL ids must come out as small ones.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  input.handleEvent(finger(SDL_FINGERDOWN, 7001, 0.1f, 0.9f));
  input.handleEvent(finger(SDL_FINGERDOWN, 9002, 0.9f, 0.8f));
  // SDL marks mouse events it makes from touches with this id. Taking them as well would count a
  // finger twice and give three events below.
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  input.handleEvent(synthetic);
  frame();
  EXPECT_EQ(input.touchCount(), 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].finger, 0);
  EXPECT_EQ(seen[1].finger, 1);
  EXPECT_FLOAT_EQ(seen[1].position.x, 2160);
  EXPECT_FLOAT_EQ(seen[1].position.y, 864);
  // The first finger lifts; the next new finger takes the free id.
  input.handleEvent(finger(SDL_FINGERUP, 7001, 0.1f, 0.9f));
  // The lift of 7001 freed id 0, so 5003 gets it while 9002 keeps 1.
  input.handleEvent(finger(SDL_FINGERDOWN, 5003, 0.5f, 0.5f));
  frame();
  EXPECT_EQ(seen.back().finger, 0);
  EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, ATapRestsOneFrameSoBehavioursSeeTheFingerDown) {
  // Press and release come in one call, so without the extra frame the finger would be gone before
  // anything could see it.
  input.tap({100, 100});
  frame();
  EXPECT_EQ(input.touchCount(), 1);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, MouseAimsAtRestLengthAndFiringPushesTheAimToFull) {
  input.setScreenSize(1000, 1000);
  input.setAimOrigin({500, 500});
  // The aim is the direction from the origin to the pointer, here straight right. Its length is
  // 0.5 while not firing, whatever the distance.
  input.pointerMove(eng::kMouseFinger, {800, 500}, true);  // hover to the right
  frame();
  EXPECT_TRUE(input.mouseAiming());
  EXPECT_NEAR(input.getAxis("Horizontal_Aim"), 0.5f, 1e-5f);
  EXPECT_NEAR(input.getAxis("Vertical_Aim"), 0, 1e-5f);
  // Screen y grows downwards, so 200 lies above the origin's 500 and gives +1; firing raises the
  // length from 0.5 to 1.
  input.mouseButton(SDL_BUTTON_LEFT, true, {500, 200});  // up, and fire
  frame();
  EXPECT_NEAR(input.getAxis("Horizontal_Aim"), 0, 1e-5f);
  EXPECT_NEAR(input.getAxis("Vertical_Aim"), 1, 1e-5f);
  // A touch means the player is on a phone: the mouse no longer aims.
  input.mouseButton(SDL_BUTTON_LEFT, false, {500, 200});
  input.pointerDown(0, {10, 10});
  frame();
  EXPECT_FALSE(input.mouseAiming());
  EXPECT_FLOAT_EQ(input.getAxis("Vertical_Aim"), 0);
}

TEST_F(InputTest, PadAimStickAimsAndTheTriggerFiresWhereItLastPointed) {
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -1);
  frame();
  EXPECT_NEAR(input.getAxis("Horizontal_Aim"), -0.5f, 1e-5f);
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal_Aim"), 0);  // released: the aim rests
  // The stick is centred, so the direction must be remembered from when it pointed left, now at
  // full length.
  input.padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
  frame();
  EXPECT_NEAR(input.getAxis("Horizontal_Aim"), -1, 1e-5f);
}

// The fire key pushes the aim out along where it last pointed, at once: before the mouse has
// ever moved, and after the mouse aimed somewhere (not back to the pad's old direction).
TEST_F(InputTest, TheFireKeyFiresAtOnceWhereTheAimLastPointed) {
  // No pointer, pad or key has been used yet in this test, so the aim has no earlier direction to
  // take.
  input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  frame();
  EXPECT_TRUE(input.getButton("Fire"));
  EXPECT_NEAR(input.getAxis("Horizontal_Aim"), 1, 1e-5f) << "nothing has aimed yet: ahead";
  input.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal_Aim"), 0) << "let go: the aim rests";

  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -1);
  frame();
  // The frame above let the aim take in the stick's direction. Centring it and pressing Space then
  // land in one frame, and left must still be used.
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  frame();
  EXPECT_NEAR(input.getAxis("Horizontal_Aim"), -1, 1e-5f) << "where the pad left it";
  input.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  frame();
}

TEST_F(InputTest, LosingFocusLetsGoOfEveryKey) {
  input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_D));
  frame();
  // No key-up for D is sent: the focus event alone must release it, or the player would walk on.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handleEvent(e);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
}

}  // namespace
