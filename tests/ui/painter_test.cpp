// What the painter puts on the screen, read back from a software renderer's pixels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ui/ui_painter.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Draws an interface into a memory surface through SDL's software renderer and checks single
// pixels or how often a label was rendered. A test builds its elements, calls paint() and then
// samples points; after a change it must paint again, because the surface keeps the last picture.
// The surface and the interface's screen size are set together in resize(), so screenRect
// coordinates can be used directly as pixel coordinates.
class PainterTest : public UiTest {
 protected:
  PainterTest() { resize(640, 360); }
  ~PainterTest() override {
    painter.release();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void resize(int w, int h) {
    // Teardown runs from user to used: the painter before the renderer it drew with, and the
    // renderer before the surface it writes to. On the first call both pointers are still null.
    painter.release();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    input.setScreenSize(w, h);
  }
  void paint() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    painter.draw(ui, renderer);
    // SDL may batch drawing commands; presenting flushes them to the surface before pixels are
    // read.
    SDL_RenderPresent(renderer);
  }
  SDL_Color pixel(Vec2 p) {
    // The pitch is in bytes and a pixel takes four, hence the division. The point must lie inside
    // the surface, as the index is not checked.
    Uint32 v = static_cast<Uint32*>(surface->pixels)[static_cast<int>(p.y) * (surface->pitch / 4) + static_cast<int>(p.x)];
    SDL_Color c;
    SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  bool lit(Vec2 p) { return pixel(p).r > 128; }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  UiPainter painter;
};

Image* whitePanel(Object* parent, Anchor a, Vec2 pos, Vec2 size) {
  return ui::makeImage("Panel", parent, a, pos, size, "", {1, 1, 1, 1});
}

TEST_F(PainterTest, ALabelIsRenderedAgainOnlyWhenItsTextSizeOrColourChanges) {
  Canvas* c = ui::makeCanvas("HUD");
  Text* t = ui::makeText("Dollars", c->object(), Anchor::Center, {0, 0}, {600, 80}, "1200");
  paint();
  paint();
  paint();
  EXPECT_EQ(t->renderCount(), 1);
  t->setText("1200");
  paint();
  EXPECT_EQ(t->renderCount(), 1);
  t->setText("1250");
  paint();
  EXPECT_EQ(t->renderCount(), 2);
  t->color = {1, 0.92f, 0.016f, 1};
  paint();
  EXPECT_EQ(t->renderCount(), 3);
  t->color.a = 0.5f;  // fading is not a new picture
  paint();
  EXPECT_EQ(t->renderCount(), 3);
  t->fontSize = 48;
  paint();
  EXPECT_EQ(t->renderCount(), 4);
  // Some pixels of the label are lit.
  Rect r = ui.screenRect(*t->object()->getComponent<RectTransform>());
  // The label is at half alpha by now, so its red peaks near 128 over black and lit() would miss
  // it; 100 is the limit here.
  int lit = 0;
  for (float x = r.min.x; x < r.max.x; x += 1)
    if (pixel({x, r.center().y}).r > 100) ++lit;
  EXPECT_GT(lit, 5);
}

TEST_F(PainterTest, ADisabledCanvasDrawsNothing) {
  Canvas* c = ui::makeCanvas("Settings");
  whitePanel(c->object(), Anchor::Center, {0, 0}, {400, 400});
  paint();
  EXPECT_TRUE(lit({320, 180}));
  c->setEnabled(false);
  paint();
  EXPECT_FALSE(lit({320, 180}));
}

TEST_F(PainterTest, FillsShowTheirPart) {
  Canvas* c = ui::makeCanvas("HUD");
  // 640x360 is a third of the reference: a 600-unit square is 200 pixels, centred at (320, 180).
  Image* bar = whitePanel(c->object(), Anchor::Center, {0, 0}, {600, 600});
  bar->fillMethod = FillMethod::Horizontal;
  bar->setFillAmount(0.5f);
  paint();
  // The square spans x 220 to 420, so the half filled from the left ends at 320.
  EXPECT_TRUE(lit({260, 180}));
  EXPECT_FALSE(lit({380, 180}));
  bar->fillOrigin = 1;
  paint();
  EXPECT_FALSE(lit({260, 180}));
  EXPECT_TRUE(lit({380, 180}));
  // A quarter ring from 12 o'clock, clockwise: the top-right quarter.
  bar->fillMethod = FillMethod::Radial360;
  bar->setFillAmount(0.25f);
  paint();
  EXPECT_TRUE(lit({360, 140}));
  EXPECT_FALSE(lit({280, 140}));
  EXPECT_FALSE(lit({360, 220}));
  EXPECT_FALSE(lit({280, 220}));
  // Three quarters clockwise leave only the top-left quarter dark.
  bar->setFillAmount(0.75f);
  paint();
  EXPECT_TRUE(lit({360, 220}));
  EXPECT_TRUE(lit({280, 220}));
  EXPECT_FALSE(lit({280, 140}));
}

TEST_F(PainterTest, AListDrawsOnlyInsideItsWindow) {
  Canvas* c = ui::makeCanvas("Inventory");
  ScrollRect* list = ui::makeScrollList("List", c->object(), Anchor::Center, {0, 0}, {300, 300});
  // The list's own background would light pixels too, so only the entries are left to show.
  list->object()->getComponent<Image>()->setEnabled(false);
  // Ten entries of 120 units are 40 pixels each, far more than the window's 100 pixels, which end
  // at y = 230.
  for (int i = 0; i < 10; ++i) whitePanel(list->content->object(), Anchor::Center, {0, 0}, {0, 120});
  paint();
  EXPECT_TRUE(lit({320, 150}));   // inside the window
  EXPECT_FALSE(lit({320, 250}));  // entries continue below it, but are not drawn there
}

}  // namespace
}  // namespace uitest
