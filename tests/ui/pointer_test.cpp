// Fingers on the interface: sticks, buttons, clicks, lists, touch fields, and keys that press
// on-screen buttons through the same path.
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace uitest {
namespace {

// The HUD flags a button's handlers set and clear, as the game's on-screen controls do.
struct Flags : Component {
  bool Shooting = false;
  // Copies the flag as update() found it, which shows whether a handler ran before or after the
  // behaviours in the same frame.
  bool seenByUpdate = false;
  void onCreate() override {
    // Buttons find these handlers by object and name through setMethod, so the strings here must
    // match the ones the tests bind.
    expose("Shoot_buttonDown", [this] { Shooting = true; });
    expose("Shoot_buttonUp", [this] { Shooting = false; });
  }
  void update() override { seenByUpdate = Shooting; }
};

struct Hud {
  Canvas* canvas;
  OnScreenStick* walk;
  OnScreenStick* aim;
  Image* marker;
};

// Both sticks have a radius of 100 canvas units, so a push of 60 units reads as 0.6 on its axis.
// The marker is a child of the aim stick's base, not of its knob, and so stays behind when the
// knob moves.
Hud makeHud() {
  Hud h;
  h.canvas = ui::makeCanvas("HUD");
  h.walk = ui::makeStick("Walk_Stick", h.canvas->object(), Anchor::BottomLeft, {80, 80}, 100, "Horizontal", "Vertical");
  h.aim = ui::makeStick("Aim_Stick_Base", h.canvas->object(), Anchor::BottomRight, {-80, 80}, 100, "Horizontal_Aim",
                        "Vertical_Aim");
  // The trigger marker sits at the aim stick's rest.
  h.marker = ui::makeImage("Aim_treshold", h.aim->object(), Anchor::Center, {0, 0}, {10, 10});
  // The marker lies over the stick's centre, exactly where the tests press, and must not take the
  // finger itself.
  h.marker->raycastTarget = false;
  return h;
}

// Gives 0 at rest and 100 with the knob at the rim, in canvas units whatever the screen size.
float knobToMarker(const Hud& h) {
  return glm::distance(h.aim->knob->interfacePosition(), h.marker->object()->getComponent<RectTransform>()->interfacePosition());
}

TEST_F(UiTest, TwoFingersDriveBothSticksIndependentlyOnEveryScreen) {
  Hud h = makeHud();
  for (auto [w, hh] : {std::pair{1920, 1080}, {2400, 1080}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hh));
    screen(w, hh);
    // Taken after the resize, since these are pixel positions and differ from screen to screen.
    Vec2 walk = at(h.walk), aim = at(h.aim);
    down(0, walk);
    down(1, aim);
    frame();
    // units() scales canvas units to pixels: at 1024x768, 60 units are 32 pixels, yet the axis
    // still reads 0.6.
    move(0, walk + units({60, 0}));
    move(1, aim + units({0, 50}));
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.6f, 1e-4f);
    EXPECT_NEAR(input.getAxis("Vertical"), 0, 1e-4f);
    EXPECT_NEAR(input.getAxis("Horizontal_Aim"), 0, 1e-4f);
    EXPECT_NEAR(input.getAxis("Vertical_Aim"), 0.5f, 1e-4f);
    // The knob's distance from its marker is in canvas units: the same threshold on every screen.
    EXPECT_NEAR(knobToMarker(h), 50, 1e-3f);
    // The walking thumb lifts; the aiming one stays.
    up(0, walk + units({60, 0}));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_NEAR(input.getAxis("Vertical_Aim"), 0.5f, 1e-4f);
    // Lifting the second finger as well lets the next screen size start with both sticks idle.
    up(1, aim);
    frame();
  }
}

TEST_F(UiTest, AStickPushedPastItsRimReadsLengthOneAndZeroAfterRelease) {
  Hud h = makeHud();
  ui.layout();
  // The layout has to run first, or there would be no settled rest position to compare with later.
  Vec2 rest = h.aim->knob->interfacePosition();
  Vec2 p = at(h.aim);
  down(3, p);
  frame();
  // The push is 500 units long, five times the radius. It is cut to length one with its direction
  // kept: 400 / 500 = 0.8 and 300 / 500 = 0.6.
  move(3, p + units({400, 300}));
  frame();
  Vec2 v(input.getAxis("Horizontal_Aim"), input.getAxis("Vertical_Aim"));
  EXPECT_NEAR(glm::length(v), 1, 1e-4f);
  EXPECT_NEAR(v.x, 0.8f, 1e-4f);
  EXPECT_NEAR(v.y, 0.6f, 1e-4f);
  EXPECT_NEAR(glm::distance(h.aim->knob->interfacePosition(), rest), 100, 1e-3f);  // the knob stops at the rim
  up(3, p + units({400, 300}));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal_Aim"), 0);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical_Aim"), 0);
  EXPECT_NEAR(glm::distance(h.aim->knob->interfacePosition(), rest), 0, 1e-4f);
}

TEST_F(UiTest, AnIdleStickShowsWhatKeysAndScriptsPushSoItsKnobCanReachTheTrigger) {
  Hud h = makeHud();
  // No finger is down here; the stick reads the axis back and moves its knob to match.
  input.overrideAxis("Horizontal_Aim", 1);
  frame();
  EXPECT_NEAR(knobToMarker(h), 100, 1e-3f);
  // Showing the value must not feed back into the axis and change it.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal_Aim"), 1);
  input.clearOverride("Horizontal_Aim");
  frame();
  EXPECT_NEAR(knobToMarker(h), 0, 1e-3f);
}

TEST_F(UiTest, AStickReRecordsItsRestAfterItsKnobWasMoved) {
  Hud h = makeHud();
  ui.layout();
  Vec2 newRest = h.walk->knob->interfacePosition() + Vec2(30, 40);
  h.walk->knob->transform().setPosition(Vec3(newRest, 0));
  // Makes the knob's present place its resting point, so the following frame leaves it there
  // instead of returning it to the old one.
  h.walk->recordRest();
  frame();
  EXPECT_NEAR(glm::distance(h.walk->knob->interfacePosition(), newRest), 0, 1e-3f);
  Vec2 p = at(h.walk->knob->object());
  down(0, p);
  frame();
  // Measured from the old rest, this finger would be 30 + 50 = 80 units to the right and read 0.8.
  move(0, p + units({50, 0}));
  frame();
  EXPECT_NEAR(input.getAxis("Horizontal"), 0.5f, 1e-4f);  // measured from the new rest
}

TEST_F(UiTest, AButtonsDownAndUpHandlersSetAndClearItsFlag) {
  Canvas* c = ui::makeCanvas("HUD");
  // The component has to sit on the same object that is passed to setMethod below.
  auto* flags = c->object()->addComponent<Flags>();
  Button* fire = ui::makeButton("Fire", c->object(), Anchor::Right, {-100, 0}, {160, 160}, "Fire");
  fire->onPointerDown.setMethod(c->object(), "Shoot_buttonDown");
  fire->onPointerUp.setMethod(c->object(), "Shoot_buttonUp");
  Vec2 p = at(fire);
  down(0, p);
  frame();
  EXPECT_TRUE(flags->Shooting);
  EXPECT_TRUE(flags->seenByUpdate);  // handlers run before the behaviours' every-frame calls
  EXPECT_TRUE(fire->pressed());
  // The finger slides off before lifting: the up handler still runs.
  move(0, {10, 10});
  frame();
  // The press belongs to the finger, not to the place it points at, so sliding away does not end
  // it.
  EXPECT_TRUE(flags->Shooting);
  up(0, {10, 10});
  frame();
  EXPECT_FALSE(flags->Shooting);
  EXPECT_FALSE(fire->pressed());
}

TEST_F(UiTest, AButtonHiddenWhileHeldLetsGoOfItsFlag) {
  Canvas* c = ui::makeCanvas("HUD");
  auto* flags = c->object()->addComponent<Flags>();
  Button* fire = ui::makeButton("Fire", c->object(), Anchor::Center, {0, 0}, {160, 160}, "Fire");
  fire->onPointerDown.setMethod(c->object(), "Shoot_buttonDown");
  fire->onPointerUp.setMethod(c->object(), "Shoot_buttonUp");
  down(0, at(fire));
  frame();
  ASSERT_TRUE(flags->Shooting);
  // Hiding the button runs its up handler at once: the check below follows without a frame in
  // between. Otherwise the flag would stay set, with no button left to clear it.
  fire->object()->setActive(false);
  EXPECT_FALSE(flags->Shooting);
}

TEST_F(UiTest, AClickBindingReplacedTwiceFiresOncePerClick) {
  Canvas* c = ui::makeCanvas("Menu");
  Button* b = ui::makeButton("Start", c->object(), Anchor::Center, {0, 0}, {300, 100}, "Start");
  int first = 0, second = 0, third = 0;
  b->onClick.set([&] { ++first; });
  // Each set() replaces the handler before it instead of adding to it, so only the last one counts
  // clicks.
  b->onClick.set([&] { ++second; });
  b->onClick.set([&] { ++third; });
  click(b->object());
  click(b->object());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 2);
  // Lifting the finger away from the button is no click.
  Vec2 p = at(b);
  down(0, p);
  frame();
  // The button reaches 150 units from its centre, so 400 pixels to the side is well clear of it.
  move(0, p + Vec2(400, 0));
  up(0, p + Vec2(400, 0));
  frame();
  EXPECT_EQ(third, 2);
}

TEST_F(UiTest, NonInteractableButtonsCoverButDoNothing) {
  Canvas* c = ui::makeCanvas("Settings");
  auto* field = ui::makeTouchField("Field", c->object());
  Button* b = ui::makeButton("Scheme0", c->object(), Anchor::Center, {0, 0}, {300, 100}, "Scheme 0");
  int clicks = 0;
  b->onClick.set([&] { ++clicks; });
  // The handler stays bound while the button is not interactable, and works again once it is
  // switched back.
  b->setInteractable(false);
  click(b->object());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(field->pressed());
  EXPECT_FALSE(b->pressed());
  b->setInteractable(true);
  click(b->object());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ADisabledCanvasIgnoresButtonsButItsTouchFieldStillTakesFingers) {
  Canvas* c = ui::makeCanvas("Android_Controls");
  TouchField* field = ui::makeTouchField("Touch_Field", c->object());
  Button* b = ui::makeButton("Reload", c->object(), Anchor::Center, {0, 0}, {200, 200}, "R");
  int downs = 0;
  b->onPointerDown.set([&] { ++downs; });
  // Disabling the canvas takes its button out of play, but the field on the same canvas still
  // receives the finger that lands there.
  c->setEnabled(false);
  Vec2 p = at(b);
  down(0, p);
  frame();
  EXPECT_EQ(downs, 0);
  EXPECT_TRUE(field->pressed());
  EXPECT_EQ(field->pointerId(), 0);
  EXPECT_EQ(input.fingerUse(0), PointerUse::Field);
  move(0, p + Vec2(300, 120));
  frame();
  // The last position is kept in screen pixels, the same measure the finger events use.
  EXPECT_FLOAT_EQ(field->lastPosition().x, p.x + 300);
  EXPECT_FLOAT_EQ(field->lastPosition().y, p.y + 120);
  up(0, p + Vec2(300, 120));
  frame();
  EXPECT_FALSE(field->pressed());
  c->setEnabled(true);
  // With the canvas enabled again, the button takes the press ahead of the field it overlaps.
  click(b->object());
  EXPECT_EQ(downs, 1);
}

TEST_F(UiTest, ATouchFieldUnderTheHudCountsTheFingersOnTheScreen) {
  // Order -1 puts the field beneath the HUD, so it gets only fingers that no HUD control takes.
  TouchField* field = ui::makeTouchField("Touch_Field", ui::makeCanvas("Field", -1)->object());
  Hud h = makeHud();
  down(0, at(h.walk));
  down(1, Vec2(960, 400));
  frame();
  EXPECT_TRUE(h.walk->held());
  EXPECT_TRUE(field->pressed());
  EXPECT_EQ(field->pointerId(), 1);
  // The count covers both fingers on the screen, although the field owns only finger 1.
  EXPECT_EQ(field->touchCount(), 2);
  EXPECT_EQ(ui.owner(0), h.walk);
  EXPECT_EQ(ui.owner(1), field);
}

TEST_F(UiTest, AKeyPressesTheOnScreenButtonOfItsVirtualButton) {
  input.useDefaultBindings();
  Canvas* c = ui::makeCanvas("HUD");
  auto* flags = c->object()->addComponent<Flags>();
  Button* fire = ui::makeButton("Fire", c->object(), Anchor::Right, {-100, 0}, {160, 160}, "Fire");
  // Links the on-screen button to the named input, so a key bound to that input presses it and
  // runs the same handlers as a finger.
  fire->virtualButton = "Fire";
  fire->onPointerDown.setMethod(c->object(), "Shoot_buttonDown");
  fire->onPointerUp.setMethod(c->object(), "Shoot_buttonUp");
  int clicks = 0;
  fire->onClick.set([&] { ++clicks; });
  input.keyDown(SDL_SCANCODE_SPACE);
  frame();
  EXPECT_TRUE(flags->seenByUpdate);
  EXPECT_TRUE(fire->pressed());
  // Releasing the key completes the press: the up handler clears the flag and the click counts
  // once.
  input.keyUp(SDL_SCANCODE_SPACE);
  frame();
  EXPECT_FALSE(flags->Shooting);
  EXPECT_EQ(clicks, 1);
  // A finger on the button holds its virtual button too.
  down(0, at(fire));
  frame();
  EXPECT_TRUE(input.getButton("Fire"));
  up(0, at(fire));
  frame();
  EXPECT_FALSE(input.getButton("Fire"));
  // Hidden with its canvas, the button ignores the key; the virtual button still works.
  c->setEnabled(false);
  // The key still drives the virtual button, which does not depend on the on-screen one being
  // visible.
  input.keyDown(SDL_SCANCODE_SPACE);
  frame();
  EXPECT_FALSE(flags->Shooting);
  EXPECT_TRUE(input.getButton("Fire"));
}

TEST_F(UiTest, TheMouseIsOneFingerAndFiresOnlyOffTheControls) {
  input.useDefaultBindings();
  Hud h = makeHud();
  // The field covers the area beneath the controls, so the second press lands on it and not on a
  // button. It must not stop the mouse from firing.
  ui::makeTouchField("Touch_Field", ui::makeCanvas("Field", -1)->object());
  Button* reload = ui::makeButton("Reload", h.canvas->object(), Anchor::Center, {0, 300}, {160, 160}, "R");
  int clicks = 0;
  reload->onClick.set([&] { ++clicks; });
  Vec2 p = at(reload);
  input.mouseButton(SDL_BUTTON_LEFT, true, p);
  frame();
  // The left button also means "Fire", but a press that lands on a control belongs to that control
  // alone.
  EXPECT_FALSE(input.getButton("Fire"));
  input.mouseButton(SDL_BUTTON_LEFT, false, p);
  frame();
  EXPECT_EQ(clicks, 1);
  input.mouseButton(SDL_BUTTON_LEFT, true, {1500, 540});  // right of the aim origin
  frame();
  EXPECT_TRUE(input.getButton("Fire"));
  // Firing pushes the mouse aim to full length: an idle aim stick shows it past any threshold.
  EXPECT_NEAR(knobToMarker(h), 100, 1e-3f);
}

}  // namespace
}  // namespace uitest
