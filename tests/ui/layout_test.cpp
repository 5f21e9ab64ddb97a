// Canvases against the 1920x1080 reference: anchors, stretching, layout groups, sort order and
// world canvases, on the screens players have.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace uitest {
namespace {

// Lays out canvases at several screen sizes and compares the resulting rectangles and positions
// with figures worked out by hand. Tests build their elements once, then resize, lay out or run a
// frame before measuring, so an element has to follow a new size without being rebuilt. Two
// coordinate systems meet here: anchored offsets and interface positions are canvas units with y
// upward, while screenRect gives pixels with y downward. The canvas's scale factor joins them,
// which is why pixel expectations are multiplied by it.
struct Screen {
  int w, h;
};
// The shapes run from 4:3 through 16:9 to 20:9, so that sometimes the width and sometimes the
// height limits the scale.
const Screen kScreens[] = {{1920, 1080}, {2400, 1080}, {1024, 768}, {1280, 720}, {2048, 1536}};

TEST_F(UiTest, ElementsAnchoredToEdgesAndCornersStayThereOnEveryScreen) {
  Canvas* c = ui::makeCanvas("HUD");
  Image* right = ui::makePanel("Right", c->object(), Anchor::Right, {-60, 0}, {200, 100});
  Image* corner = ui::makePanel("Corner", c->object(), Anchor::BottomRight, {-60, 60}, {300, 300});
  Image* topLeft = ui::makePanel("TopLeft", c->object(), Anchor::TopLeft, {60, -60}, {200, 80});
  // On a stretched axis the size is added to the anchored span: -120 makes the band 120 units
  // narrower than the canvas, leaving 60 at each side.
  Image* band = ui::makePanel("Band", c->object(), Anchor::StretchTop, {0, -20}, {-120, 60});
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    screen(s.w, s.h);
    // Read again after each resize: at 1024x768 it is 1024 / 1920 = 0.533, so a 60-unit margin
    // covers 32 pixels.
    float k = c->scaleFactor();
    Rect r = ui.screenRect(*right->object()->getComponent<RectTransform>());
    EXPECT_NEAR(r.max.x, s.w - 60 * k, 0.01f);
    EXPECT_NEAR(r.center().y, s.h / 2.0f, 0.01f);
    EXPECT_NEAR(r.size().x, 200 * k, 0.01f);
    Rect b = ui.screenRect(*corner->object()->getComponent<RectTransform>());
    EXPECT_NEAR(b.max.x, s.w - 60 * k, 0.01f);
    // The corner block was raised by +60 units, which shows here as a bottom edge 60 * k short of
    // the screen height.
    EXPECT_NEAR(b.max.y, s.h - 60 * k, 0.01f);
    Rect t = ui.screenRect(*topLeft->object()->getComponent<RectTransform>());
    EXPECT_NEAR(t.min.x, 60 * k, 0.01f);
    EXPECT_NEAR(t.min.y, 60 * k, 0.01f);
    Rect w = ui.screenRect(*band->object()->getComponent<RectTransform>());
    EXPECT_NEAR(w.min.x, 60 * k, 0.01f);
    EXPECT_NEAR(w.max.x, s.w - 60 * k, 0.01f);
    // Nothing leaves the screen, and the corner block never reaches the left block.
    EXPECT_GE(r.min.x, 0);
    EXPECT_FALSE(b.overlaps(t));
  }
}

TEST_F(UiTest, TheReferenceLayoutAlwaysFitsAndWiderScreensGetMoreWidth) {
  Canvas* c = ui::makeCanvas("HUD");
  struct Case {
    int w, h;
    // The canvas size is the screen size divided by the smaller of w / 1920 and h / 1080. For
    // 1024x768 that is 0.533, giving 1920 by 1440 units; for 2400x1080 it is 1, giving 2400 by
    // 1080.
    float units_w, units_h;
  } cases[] = {{1920, 1080, 1920, 1080}, {2400, 1080, 2400, 1080}, {1024, 768, 1920, 1440}, {3840, 2160, 1920, 1080}};
  for (auto& cs : cases) {
    screen(cs.w, cs.h);
    EXPECT_NEAR(c->size().x, cs.units_w, 0.01f) << cs.w << "x" << cs.h;
    EXPECT_NEAR(c->size().y, cs.units_h, 0.01f) << cs.w << "x" << cs.h;
  }
  // Matching the height pins it at 1080 units and lets the width fall below the reference: 768 /
  // 1080 = 0.711, and 1024 / 0.711 = 1440.
  c->scaleMode = ScaleMode::MatchHeight;
  screen(1024, 768);
  EXPECT_NEAR(c->size().y, 1080, 0.01f);
  EXPECT_NEAR(c->size().x, 1440, 0.01f);
}

TEST_F(UiTest, InterfacePositionsAreCanvasUnitsSoDistancesMeanTheSameEverywhere) {
  Canvas* c = ui::makeCanvas("HUD");
  Image* a = ui::makePanel("A", c->object(), Anchor::BottomRight, {-300, 300}, {50, 50});
  // B hangs from A's centre, so A's own position must be its centre too. With the pivot left at
  // the bottom-right corner, the distance would be about 118 instead of 90.
  a->object()->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  Image* b = ui::makePanel("B", a->object(), Anchor::Center, {0, 90}, {20, 20});
  for (const Screen& s : kScreens) {
    screen(s.w, s.h);
    Vec2 pa = a->object()->getComponent<RectTransform>()->interfacePosition();
    Vec2 pb = b->object()->getComponent<RectTransform>()->interfacePosition();
    EXPECT_NEAR(glm::distance(pa, pb), 90, 1e-3f) << s.w << "x" << s.h;
    EXPECT_NEAR(pa.x, c->size().x - 300, 1e-3f);
    EXPECT_NEAR(pa.y, 300, 1e-3f);
  }
}

TEST_F(UiTest, ARowPlacesIconsLeftToRightSkippingHiddenOnesAndCanFitThem) {
  Canvas* c = ui::makeCanvas("HUD");
  LayoutGroup* row = ui::makeGroup("Mags", c->object(), Anchor::TopLeft, {100, -100}, {0, 70}, LayoutDirection::Row, 10);
  row->padding = {5, 5, 5, 5};
  // The group is created with width 0 and takes its width from its visible children.
  row->fitContent = true;
  std::vector<Image*> icons;
  for (int i = 0; i < 5; ++i)
    icons.push_back(ui::makeImage("Mag" + std::to_string(i), row->object(), Anchor::Center, {0, 0}, {40, 60}));
  icons[2]->object()->setActive(false);
  ui.layout();
  auto left = [&](int i) { return icons[i]->object()->getComponent<RectTransform>()->worldRect().min.x; };
  // The row starts at 100 and its padding adds 5. Each visible icon then moves the next one on by
  // 40 + 10.
  EXPECT_NEAR(left(0), 105, 1e-3f);
  EXPECT_NEAR(left(1), 155, 1e-3f);
  EXPECT_NEAR(left(3), 205, 1e-3f);  // the hidden one leaves no gap
  EXPECT_NEAR(left(4), 255, 1e-3f);
  EXPECT_NEAR(row->object()->getComponent<RectTransform>()->size().x, 5 + 4 * 40 + 3 * 10 + 5, 1e-3f);
  // Across the row, Start is the top.
  EXPECT_NEAR(icons[0]->object()->getComponent<RectTransform>()->worldRect().max.y, 1080 - 100 - 5, 1e-3f);
}

TEST_F(UiTest, AColumnRunsTopToBottomAndCanStretchItsChildrenAcross) {
  Canvas* c = ui::makeCanvas("HUD");
  LayoutGroup* col = ui::makeGroup("Col", c->object(), Anchor::Center, {0, 0}, {300, 400}, LayoutDirection::Column, 20);
  col->stretchAcross = true;
  col->padding = {10, 10, 10, 10};
  Image* a = ui::makePanel("A", col->object(), Anchor::Center, {0, 0}, {50, 100});
  Image* b = ui::makePanel("B", col->object(), Anchor::Center, {0, 0}, {50, 50});
  ui.layout();
  Rect ra = a->object()->getComponent<RectTransform>()->worldRect();
  Rect rb = b->object()->getComponent<RectTransform>()->worldRect();
  // The column is 400 high and centred on 540, so its top is 740 and the padding brings the first
  // child to 730.
  EXPECT_NEAR(ra.max.y, 540 + 200 - 10, 1e-3f);
  EXPECT_NEAR(rb.max.y, ra.min.y - 20, 1e-3f);
  // The children's own width of 50 gives way to the column's 300 less 10 of padding on each side.
  EXPECT_NEAR(ra.size().x, 280, 1e-3f);
  EXPECT_NEAR(ra.min.x, 960 - 150 + 10, 1e-3f);
}

TEST_F(UiTest, AnElementMovedByCodeKeepsItsPlaceRelativeToItsAnchors) {
  // A settings screen swaps the walk stick onto another element's position.
  Canvas* c = ui::makeCanvas("HUD");
  Image* stick = ui::makePanel("Walk", c->object(), Anchor::BottomLeft, {200, 200}, {100, 100});
  Image* spot = ui::makePanel("Spot", c->object(), Anchor::BottomLeft, {500, 260}, {10, 10});
  ui.layout();
  // This writes a world position, not an anchored one; the offset from the anchors has to be
  // worked back from it, or the next resize would return the stick to its old place.
  stick->transform().setPosition(spot->transform().position());
  screen(2400, 1080);
  auto* rt = stick->object()->getComponent<RectTransform>();
  EXPECT_NEAR(rt->anchoredPosition.x, 500, 1e-3f);  // both pivots sit at their bottom-left corners
  EXPECT_NEAR(rt->anchoredPosition.y, 260, 1e-3f);
  screen(1024, 768);
  EXPECT_NEAR(rt->interfacePosition().x, 500, 1e-3f);
  EXPECT_NEAR(rt->interfacePosition().y, 260, 1e-3f);
}

TEST_F(UiTest, CanvasesDrawAndTakeFingersBySortOrderNotByCreation) {
  // The popup is created first but has the higher order, so creation order and sort order
  // disagree.
  Canvas* top = ui::makeCanvas("Popup", 10);
  Canvas* hud = ui::makeCanvas("HUD", 0);
  Button* under = ui::makeButton("Under", hud->object(), Anchor::Center, {0, 0}, {300, 100}, "Under");
  Button* over = ui::makeButton("Over", top->object(), Anchor::Center, {0, 0}, {300, 100}, "Over");
  int u = 0, o = 0;
  under->onClick.set([&] { ++u; });
  over->onClick.set([&] { ++o; });
  ui.layout();
  ASSERT_EQ(ui.canvases().size(), 2u);
  EXPECT_EQ(ui.canvases().back(), top);
  // Both buttons cover the same rectangle, so a click aimed at the lower one lands on the popup's.
  click(under->object());
  EXPECT_EQ(o, 1);
  EXPECT_EQ(u, 0);
  // A disabled canvas no longer blocks what lies beneath it.
  top->setEnabled(false);
  click(under->object());
  EXPECT_EQ(u, 1);
}

TEST_F(UiTest, AWorldCanvasFollowsItsObject) {
  Object* soldier = Object::create("Soldier");
  soldier->transform().setPosition(Vec3(3, -1, 0));
  Canvas* bar = ui::makeWorldCanvas("HealthBar", {200, 30});
  bar->follow = soldier;
  bar->followOffset = {0, 2.2f, 0};
  Image* fill = ui::makeImage("Fill", bar->object(), Anchor::Stretch, {0, 0}, {0, 0});
  frame();
  EXPECT_NEAR(bar->transform().position().x, 3, 1e-4f);
  // The soldier's -1 plus the offset's 2.2.
  EXPECT_NEAR(bar->transform().position().y, 1.2f, 1e-4f);
  soldier->transform().setPosition(Vec3(-2, 0, 0));
  frame();
  Rect r = ui.screenRect(*fill->object()->getComponent<RectTransform>());
  // The bar moves with its object only when a frame runs, so the expected point uses the soldier's
  // second position plus the offset.
  Vec2 expect = ui.toScreen(*bar, Vec3(-2, 2.2f, 0));
  EXPECT_NEAR(r.center().x, expect.x, 0.01f);
  EXPECT_NEAR(r.center().y, expect.y, 0.01f);
  // 200 canvas units at 100 to the world unit: two world units wide.
  EXPECT_NEAR(r.size().x, glm::distance(ui.toScreen(*bar, Vec3(0, 0, 0)), ui.toScreen(*bar, Vec3(2, 0, 0))), 0.01f);
}

}  // namespace
}  // namespace uitest
