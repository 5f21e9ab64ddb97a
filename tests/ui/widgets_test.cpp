// Widgets on their own: fills, sliders, toggles, scrolling lists, and the state dump.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/dump.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// An amount outside the range is pulled to the nearer end, so 1.03 reads back as 1 and -0.2 as 0.
// NaN must come out as 0: every ordered comparison with it is false, so a clamp made of bare
// comparisons can let it through.
TEST_F(UiTest, FillAmountsClampToZeroOne) {
  Canvas* c = ui::makeCanvas("HUD");
  Image* bar = ui::makeImage("Health", c->object(), Anchor::Top, {0, -60}, {400, 30});
  bar->fillMethod = FillMethod::Horizontal;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {1.03f, 1}, {-0.2f, 0}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0}};
  for (auto& cs : cases) {
    bar->setFillAmount(cs.in);
    EXPECT_FLOAT_EQ(bar->fillAmount(), cs.out) << cs.in;
  }
}

// The handler hears changes from setValue, setWholeNumbers and setRange alike, with the value
// after clamping and rounding. 12.6 stays while fractions are allowed, turns to 13 once whole
// numbers are asked for, 400 stops at 50, and the narrower range pulls 50 down to 20.
TEST_F(UiTest, ASliderKeepsItsValueInRangeAndWholeWhenAsked) {
  Canvas* c = ui::makeCanvas("Menu");
  Slider* s = ui::makeSlider("Enemies", c->object(), Anchor::Center, {0, 0}, {600, 60}, 1, 50, false);
  std::vector<float> seen;
  s->onValueChanged.set([&](float v) { seen.push_back(v); });
  s->setValue(12.6f);
  s->setWholeNumbers(true);
  EXPECT_FLOAT_EQ(s->value(), 13);
  s->setValue(400);
  EXPECT_FLOAT_EQ(s->value(), 50);
  s->setValue(50);  // unchanged: no call
  s->setRange(1, 20);
  EXPECT_FLOAT_EQ(s->value(), 20);
  EXPECT_EQ(seen, (std::vector<float>{12.6f, 13, 50, 20}));
}

TEST_F(UiTest, DraggingASliderSetsItsValueAndMovesItsHandle) {
  Canvas* c = ui::makeCanvas("Menu");
  Slider* s = ui::makeSlider("Enemies", c->object(), Anchor::Center, {0, 0}, {660, 60}, 0, 10, true);
  ui.layout();
  // The handle runs between its own centre at either end: 600 units of travel.
  Vec2 left = at(s) - units({300, 0});
  down(0, left);
  frame();
  EXPECT_FLOAT_EQ(s->value(), 0);
  move(0, left + units({222, 0}));  // 37 % of the way: rounds to 4
  frame();
  EXPECT_FLOAT_EQ(s->value(), 4);
  ui.layout();
  // The handle stands at the rounded value, not under the finger: 4 of 10 is 240 units along the
  // 600, while the finger is at 222. The slider's middle is at x 960 on the 1920 wide screen.
  EXPECT_NEAR(s->handleRect->interfacePosition().x, 960 - 300 + 240, 1e-3f);
  move(0, left + units({2000, 0}));
  frame();
  // The finger is now far past the right end, and the value stops at the top of the range.
  EXPECT_FLOAT_EQ(s->value(), 10);
}

// A new toggle is off with its check disabled. Each click changes both together, and the handler
// gets the state after the change.
TEST_F(UiTest, AToggleFlipsOnClickAndShowsItsCheckWhileOn) {
  Canvas* c = ui::makeCanvas("Settings");
  Toggle* t = ui::makeToggle("Safety", c->object(), Anchor::Center, {0, 0}, {300, 60}, "Safety");
  std::vector<bool> seen;
  t->onValueChanged.set([&](bool on) { seen.push_back(on); });
  EXPECT_FALSE(t->graphic->enabled());
  click(t->object());
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  click(t->graphic->object());  // the check mark passes the touch to its toggle
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// A scroll list with its buttons; clicks[i] counts the clicks on entries[i], so both vectors keep
// the same length and order.
struct List {
  ScrollRect* list;
  std::vector<Button*> entries;
  std::vector<int> clicks;
};

List makeList(Canvas* c, int n) {
  List l;
  l.list = ui::makeScrollList("Gunlocker", c->object(), Anchor::Center, {0, 0}, {500, 400});
  l.clicks.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    Button* b = ui::makeButton("Entry" + std::to_string(i), l.list->content->object(), Anchor::Center, {0, 0},
                               {0, 88}, "Weapon " + std::to_string(i));
    l.entries.push_back(b);
  }
  return l;
}

TEST_F(UiTest, AListOfThirtyEntriesScrollsClipsAndStopsAtItsEnds) {
  Canvas* c = ui::makeCanvas("Inventory");
  List l = makeList(c, 30);
  // The handlers are set here and not in makeList because they hold a reference to the List, which
  // must be the one that lives through the test. The index is copied, so each button keeps its
  // own.
  for (int i = 0; i < 30; ++i) l.entries[i]->onClick.set([&l, i] { ++l.clicks[i]; });
  ui.layout();
  // 30 entries of 88 with 12 between and 12 of padding at each end.
  const float content = 30 * 88 + 29 * 12 + 24;
  // The sum is 2640 + 348 + 24 = 3012 units, so with a window of 400 the furthest offset is 2612.
  // Entry i starts at 12 + 100 * i, which puts entry 10 at 1012, well below the window.
  EXPECT_NEAR(l.list->content->size().y, content, 1e-3f);
  EXPECT_NEAR(l.list->maxOffset(), content - 400, 1e-3f);
  Vec2 dummy;
  EXPECT_TRUE(ui.screenCenter(l.entries[0]->object(), dummy));
  EXPECT_FALSE(ui.screenCenter(l.entries[10]->object(), dummy));  // clipped away below the window

  // Entry 10 lies below the window: a finger there does not reach it.
  Rect window = ui.screenRect(*l.list->object()->getComponent<RectTransform>());
  Rect e10 = ui.screenRect(*l.entries[10]->object()->getComponent<RectTransform>());
  // Screen y grows downwards, so a top edge greater than the window's bottom edge means the whole
  // entry is below. Without this the hit test that follows would prove nothing about clipping.
  ASSERT_GT(e10.min.y, window.max.y);
  EXPECT_EQ(ui.hitTest(e10.center()).target, nullptr);

  // Drag the list up by 1000 units from an entry: it scrolls, and the entry is not clicked.
  Vec2 from = at(l.entries[1]);
  down(0, from);
  frame();
  for (int i = 1; i <= 10; ++i) {
    move(0, from + units({0, 100.0f * i}));
    frame();
  }
  up(0, from + units({0, 1000}));
  frame();
  EXPECT_EQ(l.clicks[1], 0);
  // At least 1000, not exactly: a released list can glide on during the frame after the finger
  // lifts.
  EXPECT_GE(l.list->offset(), 1000 - 1e-3f);
  // At an offset of 1000 the window shows 1000 to 1400, which holds entry 11 at 1112 to 1200,
  // while entry 0 ended at 100.
  EXPECT_TRUE(ui.screenCenter(l.entries[11]->object(), dummy));
  EXPECT_FALSE(ui.screenCenter(l.entries[0]->object(), dummy));
  click(l.entries[11]->object());
  EXPECT_EQ(l.clicks[11], 1);

  // The wheel scrolls further; no amount of scrolling passes the last entry.
  for (int i = 0; i < 100; ++i) input.wheel(at(l.list), {0, -1});
  frame();
  EXPECT_FLOAT_EQ(l.list->offset(), l.list->maxOffset());
  ui.layout();
  // The last entry must end inside the window, give or take rounding, and start below its top
  // edge. Together these show that it is in full view and that the list did not run on past it.
  Rect last = ui.screenRect(*l.entries[29]->object()->getComponent<RectTransform>());
  EXPECT_LE(last.max.y, window.max.y + 0.01f);
  EXPECT_GT(last.min.y, window.min.y);
  for (int i = 0; i < 100; ++i) input.wheel(at(l.list), {0, 1});
  frame();
  EXPECT_FLOAT_EQ(l.list->offset(), 0);
}

// The finger moves 40 units a frame, about 2400 a second, and lifts while still moving. The list
// must go on by itself in the next frame and through the half second after it.
TEST_F(UiTest, AFlickedListGlidesAndSlowsDown) {
  Canvas* c = ui::makeCanvas("Shop");
  List l = makeList(c, 30);
  ui.layout();
  Vec2 from = at(l.entries[2]);
  down(0, from);
  frame();
  for (int i = 1; i <= 4; ++i) {
    move(0, from + units({0, 40.0f * i}));
    frame();
  }
  up(0, from + units({0, 160}));
  frame();
  float released = l.list->offset();
  frame();
  float a = l.list->offset();
  for (int i = 0; i < 30; ++i) frame();
  float b = l.list->offset();
  EXPECT_GT(a, released);
  EXPECT_GT(b, a);
  for (int i = 0; i < 600; ++i) frame();
  // Ten seconds later the offset must no longer change from one frame to the next, wherever the
  // list came to rest.
  float rest = l.list->offset();
  frame();
  EXPECT_FLOAT_EQ(l.list->offset(), rest);
}

TEST_F(UiTest, TheDumpTellsWhatTheScreenSays) {
  Canvas* c = ui::makeCanvas("Canvas_AfterWave");
  ui::makeText("Wave", c->object(), Anchor::Top, {0, -80}, {600, 60}, "Wave 7");
  Image* ring = ui::makeImage("Radial_Indicator", c->object(), Anchor::Center, {0, 0}, {100, 100});
  ring->setFillAmount(0.25f);
  Button* next = ui::makeButton("Next", c->object(), Anchor::Bottom, {0, 80}, {300, 100}, "Next wave");
  next->setInteractable(false);
  // Disabled before the dump on purpose: the texts and states under a canvas that is off must
  // still be reported.
  c->setEnabled(false);
  nlohmann::json d = eng::dumpScene(engine);
  // Finds an object's state by its full path. A path that is not there fails the test, while an
  // object without a state gives an empty one, whose missing keys read as null and so fail the
  // comparison at the call.
  auto state = [&](const std::string& path) {
    for (auto& o : d["objects"])
      if (o["path"] == path) return o.value("state", nlohmann::json::object());
    ADD_FAILURE() << "no object " << path;
    return nlohmann::json::object();
  };
  EXPECT_EQ(state("Canvas_AfterWave/Wave")["text"], "Wave 7");
  // The dump writes state values as text, so numbers and booleans are compared as strings.
  EXPECT_EQ(state("Canvas_AfterWave/Radial_Indicator")["fillAmount"], "0.25");
  EXPECT_EQ(state("Canvas_AfterWave/Next")["interactable"], "false");
  EXPECT_EQ(state("Canvas_AfterWave/Next/Label")["text"], "Next wave");
  EXPECT_EQ(state("Canvas_AfterWave")["canvasEnabled"], "false");
}

}  // namespace
}  // namespace uitest
