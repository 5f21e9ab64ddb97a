// Sprites on screen: headers, the world pose (rotation, mirroring, tilts) flattened to the
// screen, sorting, the lights, masks, lines, overlays and screenshots.
#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/render/light2d.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sorting_group.h"
#include "render_fixture.h"

namespace {

using eng::Object;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;
using rtest::RenderFixture;

TEST(SvgHeader, ReadsSizePivotAndNamedPoints) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
    Vec2 pivot;
    size_t points;
  };
  const Case cases[] = {
      {R"(<svg xmlns="x" width="24" height="30" viewBox="0 0 24 30" data-pivot="10 6">)", true, 24, 30, {10, 6}, 0},
      {R"(<?xml version="1.0"?><!-- <svgfont> --><svg width="40px" height='20px' data-pivot="1,2">)", true, 40, 20, {1, 2}, 0},
      {R"(<svg viewBox="0 0 80 40">)", true, 80, 40, {40, 20}, 0},  // no size: the view box; no pivot: the centre
      {R"(<svg width="90" height="20" data-pivot="5 10" data-muzzle="88 6" data-ejector="40 5" data-mag="50 15">)",
       true, 90, 20, {5, 10}, 3},
      {R"(<svg width="0" height="10">)", false, 0, 0, {0, 0}, 0},
      {R"(<svgx width="10" height="10">)", false, 0, 0, {0, 0}, 0},
      {"not an svg at all", false, 0, 0, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    eng::SpriteInfo info;
    ASSERT_EQ(eng::parseSvgHeader(c.text, info), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(info.width, c.w);
    EXPECT_EQ(info.height, c.h);
    EXPECT_FLOAT_EQ(info.pivot.x, c.pivot.x);
    EXPECT_FLOAT_EQ(info.pivot.y, c.pivot.y);
    EXPECT_EQ(info.points.size(), c.points);
  }
  eng::SpriteInfo weapon;
  ASSERT_TRUE(eng::parseSvgHeader(R"(<svg width="90" height="20" data-muzzle="88 6">)", weapon));
  EXPECT_EQ(weapon.points[0].first, "muzzle");
  EXPECT_FLOAT_EQ(weapon.points[0].second.x, 88);
}

// The red bar is 1 x 0.5 units with its pivot at its left middle, so where it shows tells how the
// pose was applied.
TEST_F(RenderFixture, SpritesFollowTheFullWorldPoseFlattenedToTheScreen) {
  struct Case {
    const char* name;
    Vec3 euler;
    Vec3 scale;
    bool flipX;
    Vec2 red;    // a world point that must be covered
    Vec2 empty;  // a world point that must not be
  };
  const Case cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, false, {0.8f, 0}, {-0.5f, 0}},
      {"turned 90 about z", {0, 0, 90}, {1, 1, 1}, false, {0, 0.8f}, {0.5f, 0}},
      {"mirrored by scale", {0, 0, 0}, {-1, 1, 1}, false, {-0.8f, 0}, {0.5f, 0}},
      {"mirrored by a turn about y", {0, 180, 0}, {1, 1, 1}, false, {-0.8f, 0}, {0.5f, 0}},
      {"tilted 60 about y: half as wide", {0, 60, 0}, {1, 1, 1}, false, {0.4f, 0}, {0.7f, 0}},
      {"tilted 60 about x: half as tall", {60, 0, 0}, {1, 1, 1}, false, {0.5f, 0.08f}, {0.5f, 0.18f}},
      {"flipped", {0, 0, 0}, {1, 1, 1}, true, {-0.8f, 0}, {0.5f, 0}},
      {"mirrored and flipped", {0, 0, 0}, {-1, 1, 1}, true, {0.8f, 0}, {-0.5f, 0}},
      {"mirrored, then turned 30", {0, 0, 30}, {-1, 1, 1}, false, {-0.7f, -0.4f}, {0.7f, 0.4f}},
  };
  Object* o = Object::create("Bar");
  auto* sr = o->addComponent<SpriteRenderer>();
  sr->sprite = "test/red_bar";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o->transform().setLocalScale(c.scale);
    o->transform().setLocalEulerAngles(c.euler);
    sr->flipX = c.flipX;
    redraw();
    EXPECT_TRUE(isRed(at(c.red.x, c.red.y)));
    EXPECT_TRUE(isBackground(at(c.empty.x, c.empty.y)));
  }
}

TEST_F(RenderFixture, AChildOfAMirroredParentDrawsWhereItsWorldMatrixPutsIt) {
  Object* parent = Object::create("Soldier");
  parent->transform().setLocalScale(Vec3(-1, 1, 1));
  parent->transform().setLocalPosition(Vec3(0.5f, 0.5f, 0));
  Object* arm = Object::create("Arm", parent);
  arm->transform().setLocalEulerAngles(Vec3(0, 0, 90));  // turns up: mirrored, still up
  arm->addComponent<SpriteRenderer>()->sprite = "test/red_bar";
  EXPECT_TRUE(isRed(at(0.5f, 1.2f)));
  EXPECT_TRUE(isBackground(at(0.5f, 0.2f)));
  EXPECT_TRUE(isBackground(at(1.2f, 0.5f)));
}

TEST_F(RenderFixture, HigherSortingOrderDrawsOnTopAndTiesKeepCreationOrder) {
  auto make = [](const char* sprite, int order) {
    auto* sr = Object::create(sprite)->addComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return sr;
  };
  SpriteRenderer* white = make("test/white", 1);
  SpriteRenderer* blue = make("test/blue", 0);
  rtest::Rgb c = at(0, 0);
  EXPECT_GT(c.r, 200);  // white over blue
  blue->sortingOrder = 1;
  redraw();
  c = at(0, 0);
  EXPECT_LT(c.r, 40);  // a tie: the later one (blue) is on top
  EXPECT_GT(c.b, 200);
  white->visible = false;
  blue->setEnabled(false);
  redraw();
  EXPECT_TRUE(isBackground(at(0, 0)));
}

// Two figures of many parts: without a group they interleave part by part; a group draws its
// figure as one unit at the group's order, its parts still in their own order inside it.
TEST_F(RenderFixture, ASortingGroupDrawsItsPartsAsOneUnitAtItsOrder) {
  auto part = [](Object* under, const char* sprite, int order, float x) {
    Object* o = Object::create(sprite, under);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    o->transform().setPosition(Vec3(x, 0, 0));
    return sr;
  };
  // The front figure's white body (order 5) on [-0.5, 0.5]; the figure behind has a blue body
  // (30) on [-1.5, -0.5] and a red arm (41) on [-0.8, 0.2], across both bodies.
  part(Object::create("Front"), "test/white", 5, 0);
  Object* back = Object::create("Back");
  part(back, "test/blue", 30, -1);
  part(back, "test/red_bar", 41, -0.8f);
  EXPECT_TRUE(isRed(at(0, 0))) << "ungrouped, its arm lies over the front body";
  auto* group = back->addComponent<eng::SortingGroup>();
  group->sortingOrder = 4;
  redraw();
  EXPECT_GT(at(0, 0).g, 200) << "grouped at 4, the whole figure is under the front body";
  EXPECT_TRUE(isRed(at(-0.65f, 0))) << "inside the group its arm still lies over its body";
  EXPECT_GT(at(-1.2f, 0).b, 200);
  group->sortingOrder = 6;
  redraw();
  EXPECT_TRUE(isRed(at(0, 0))) << "at 6 the figure is over the front body";
  group->setEnabled(false);
  group->sortingOrder = 4;
  redraw();
  EXPECT_TRUE(isRed(at(0, 0))) << "switched off, the parts sort singly again";
}

TEST_F(RenderFixture, TheGlobalLightTintsLitSpritesButNotUnlitOnesOrTheInterface) {
  auto* lit = Object::create("Lit")->addComponent<SpriteRenderer>();
  lit->sprite = "test/white";
  lit->transform().setPosition(Vec3(-1, 0, 0));
  auto* glow = Object::create("Glow")->addComponent<SpriteRenderer>();
  glow->sprite = "test/white";
  glow->lit = false;
  glow->transform().setPosition(Vec3(1, 0, 0));
  auto* light = Object::create("Global Light")->addComponent<eng::Light2D>();
  light->type = eng::Light2D::Type::Global;
  light->color = eng::Color(1.0f, 0.5f, 0.25f);
  light->intensity = 0.8f;
  renderer->addOverlay(0, [](SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_Rect panel{180, 10, 40, 40};
    SDL_RenderFillRect(r, &panel);
  });
  rtest::Rgb l = at(-1, 0), g = at(1, 0), ui = at(0, 1.7f);
  EXPECT_NEAR(l.r, 204, 3);
  EXPECT_NEAR(l.g, 102, 3);
  EXPECT_NEAR(l.b, 51, 3);
  EXPECT_GT(g.r, 250);
  EXPECT_GT(g.b, 250);
  EXPECT_GT(ui.b, 250);  // the overlay is drawn as given

  light->setEnabled(false);
  redraw();
  EXPECT_GT(at(-1, 0).b, 250);  // no global light: the world as it is
}

TEST_F(RenderFixture, APointLightLightsNearbySpritesInTheDarkAndGlows) {
  auto make = [](float x, float y) {
    auto* sr = Object::create("Limb")->addComponent<SpriteRenderer>();
    sr->sprite = "test/white";
    sr->size = {0.4f, 0.4f};
    sr->transform().setPosition(Vec3(x, y, 0));
    return sr;
  };
  make(-1.2f, -1.2f);
  make(1.5f, 1.5f);
  auto* night = Object::create("Night")->addComponent<eng::Light2D>();
  night->type = eng::Light2D::Type::Global;
  night->intensity = 0.1f;
  auto* flash = Object::create("Muzzle Flash")->addComponent<eng::Light2D>();
  flash->type = eng::Light2D::Type::Point;
  flash->radius = 1.5f;
  flash->glow = 0;
  flash->transform().setPosition(Vec3(-1.5f, -1.5f, 0));
  rtest::Rgb near = at(-1.2f, -1.2f), far = at(1.5f, 1.5f);
  EXPECT_GT(near.r, 120);
  EXPECT_NEAR(far.r, 26, 3);
  EXPECT_TRUE(isBackground(at(-0.5f, -1.5f)));  // no halo without glow

  flash->glow = 0.8f;
  redraw();
  rtest::Rgb halo = at(-0.9f, -1.5f);
  EXPECT_GT(halo.r, 40);  // the halo adds light over the dark background
  EXPECT_TRUE(isBackground(at(0.5f, -1.5f)));
}

// A large backdrop is drawn on the software renderer as a copy of its pixels already lit, made
// again only where a light changes: it must shade as the light falls, follow a light that moves,
// comes or goes, and follow the sprite when it moves under a still light.
TEST_F(RenderFixture, ALargeLitBackdropShadesAsItsLightsFallAndFollowsThem) {
  // Left half dark red, right half blue: shows a mirrored copy the right way round.
  write("test/backdrop",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\" "
        "data-pivot=\"300 300\"><rect width=\"300\" height=\"600\" fill=\"#800000\"/>"
        "<rect x=\"300\" width=\"300\" height=\"600\" fill=\"#0000ff\"/></svg>\n");
  camera->orthographicSize = 5.4f;  // the game's view: sprites shown at their rasterised size
  auto* wall = Object::create("Wall")->addComponent<SpriteRenderer>();
  wall->sprite = "test/backdrop";
  auto* night = Object::create("Night")->addComponent<eng::Light2D>();
  night->type = eng::Light2D::Type::Global;
  night->intensity = 0.25f;
  auto* lamp = Object::create("Lamp")->addComponent<eng::Light2D>();
  lamp->type = eng::Light2D::Type::Point;
  lamp->color = eng::Color(1, 0.5f, 0.5f);
  lamp->radius = 2.0f;
  lamp->glow = 0;

  // The red half's red channel where the light is as a lamp at `l` (or none) would give it.
  auto expected = [&](Vec2 p, const Vec2* l) {
    float light = 0.25f;
    if (l) {
      float f = 1 - glm::length(p - *l) / 2;
      if (f > 0) light += f * f;
    }
    return std::min(light, 1.0f) * 128.0f;
  };
  const Vec2 probes[] = {{-2.4f, 0.0f}, {-1.6f, 1.0f}, {-0.6f, -0.4f}, {-0.2f, 2.6f}, {-2.8f, -2.8f}};
  auto check = [&](const char* when, Vec2 offset, const Vec2* l) {
    redraw();
    for (const Vec2& q : probes) {
      const Vec2 p = q + offset;
      // The light is sampled every few pixels and blended between: near a lamp's centre, where
      // its falloff bends most, that is a few levels off.
      EXPECT_NEAR(at(p.x, p.y).r, expected(p, l), 8) << when << " at " << p.x << ", " << p.y;
    }
  };

  struct Step {
    const char* when;
    Vec2 lamp;
    bool on;
    Vec2 wall;
  };
  const Step steps[] = {
      {"first drawn", {-2.0f, 0.4f}, true, {0, 0}},
      {"the lamp moved", {-0.8f, -0.6f}, true, {0, 0}},
      {"the lamp went out", {-0.8f, -0.6f}, false, {0, 0}},
      {"the lamp came back", {-2.4f, 2.0f}, true, {0, 0}},
      {"the wall moved under it", {-2.4f, 2.0f}, true, {0.6f, -0.4f}},
  };
  for (const Step& s : steps) {
    lamp->transform().setPosition(Vec3(s.lamp, 0));
    lamp->setEnabled(s.on);
    wall->transform().setPosition(Vec3(s.wall, 0));
    check(s.when, s.wall, s.on ? &s.lamp : nullptr);
  }
  EXPECT_GT(renderer->stats().baked, 0);  // it was drawn as a copy, not shaded piece by piece

  // Mirrored: the blue half on the left.
  wall->flipX = true;
  redraw();
  rtest::Rgb left = at(-2.0f + 0.6f, -0.4f), right = at(2.0f + 0.6f, -0.4f);
  EXPECT_GT(left.b, left.r + 30);
  EXPECT_GT(right.r, right.b);
}

// On the software renderer the renderer draws in its own ways (lit copies, its own triangles,
// halos added to the target); the picture must be the one SDL's own calls draw, to within edge
// pixels, with no seam where a translucent quad's two triangles meet.
TEST_F(RenderFixture, TheFastWaysDrawWhatSdlsOwnCallsDraw) {
  camera->orthographicSize = 5.4f;
  write("test/backdrop", rtest::rectSvg(600, 400, "#6080a0", "300 200"));
  auto* wall = Object::create("Wall")->addComponent<SpriteRenderer>();
  wall->sprite = "test/backdrop";
  wall->sortingOrder = -10;
  wall->color = eng::Color(0.8f, 0.9f, 1.0f, 1.0f);
  wall->transform().setPosition(Vec3(0, -1.5f, 0));
  std::vector<SpriteRenderer*> drawn{wall};
  for (int i = 0; i < 12; ++i) {
    auto* limb = Object::create("Limb")->addComponent<SpriteRenderer>();
    drawn.push_back(limb);
    limb->sprite = i % 2 ? "test/red_bar" : "test/white";
    limb->color = eng::Color(1, 1, 1, i % 3 ? 1.0f : 0.5f);  // some translucent
    limb->transform().setPosition(Vec3(-3.5f + 0.6f * i, 0.5f + 0.4f * std::sin(i * 1.0f), 0));
    limb->transform().setEulerAngles(Vec3(0, 0, 21.0f * i));
  }
  auto* night = Object::create("Night")->addComponent<eng::Light2D>();
  night->type = eng::Light2D::Type::Global;
  night->intensity = 0.5f;
  auto* lamp = Object::create("Lamp")->addComponent<eng::Light2D>();
  lamp->type = eng::Light2D::Type::Point;
  // Over the limbs, clear of the wall: how a lamp shades a large sprite is checked on its own above.
  lamp->radius = 1.5f;
  lamp->glow = 0.4f;
  lamp->transform().setPosition(Vec3(1.5f, 2.0f, 0));

  // The interface's pictures, stretched to their boxes and drawn through renderGeometry.
  const eng::Sprite* bar = renderer->sprite("test/red_bar");
  ASSERT_TRUE(bar && bar->texture);
  renderer->addOverlay(0, [bar](SDL_Renderer* r) {
    const SDL_Color c{255, 255, 255, 200};
    const SDL_Vertex v[4] = {{{100, 250}, c, {0, 0}}, {{260, 250}, c, {1, 0}}, {{260, 310}, c, {1, 1}}, {{100, 310}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    eng::renderGeometry(r, bar->texture, v, 4, idx, 6);
  });
  const std::vector<Uint8> plain = frameDrawn(false), fast = frameDrawn(true);
  EXPECT_GT(renderer->stats().baked, 0);
  double sum = 0;
  int far = 0;
  for (size_t i = 0; i < plain.size(); i += 4) {
    int worst = 0;
    for (size_t k = 0; k < 3; ++k) {
      const int d = std::abs(plain[i + k] - fast[i + k]);
      sum += d;
      worst = std::max(worst, d);
    }
    far += worst > 40;
  }
  EXPECT_LT(sum / (plain.size() / 4 * 3), 2.0);      // the same picture...
  EXPECT_LT(far, kSize * kSize / 100);               // ...but for a few edge pixels

  // A translucent white square turned 30 degrees over black: one shade all over, its diagonal too.
  for (SpriteRenderer* sr : drawn) sr->visible = false;
  night->setEnabled(false);
  lamp->setEnabled(false);
  auto* pane = Object::create("Pane")->addComponent<SpriteRenderer>();
  pane->sprite = "test/white";
  pane->lit = false;
  pane->size = {2, 2};
  pane->sortingOrder = 100;
  pane->color = eng::Color(1, 1, 1, 0.5f);
  pane->transform().setEulerAngles(Vec3(0, 0, 30));
  redraw();
  const int centre = at(0, 0).r;
  int off = 0;
  for (float x = -0.4f; x <= 0.4f; x += 0.02f)
    for (float y = -0.4f; y <= 0.4f; y += 0.02f) off += at(x, y).r != centre;
  EXPECT_EQ(off, 0);
}

// Lit copies are kept with their colour times their alpha and read only between each row's first
// and last shown pixel. A ragged, partly translucent sprite over another copy must look as SDL's own
// calls draw it, tinted translucent or not; mirrored either way, it must be the mirror image of
// itself (SDL's own triangles place a mirrored picture's edges a pixel or two over, so they are no
// measure there).
TEST_F(RenderFixture, ARaggedTranslucentCopyShowsAsSdlDrawsItAndMirrorsExactly) {
  camera->orthographicSize = 5.4f;  // sprites shown at their rasterised size
  write("test/backdrop", rtest::rectSvg(1000, 700, "#6080a0", "500 350"));
  write("test/ragged",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"700\" height=\"600\" viewBox=\"0 0 700 600\" "
        "data-pivot=\"350 300\"><polygon points=\"0,600 120,0 300,600\" fill=\"#c04020\"/>"
        "<rect x=\"380\" y=\"60\" width=\"260\" height=\"200\" fill=\"#20ff80\" fill-opacity=\"0.5\"/>"
        "<circle cx=\"560\" cy=\"470\" r=\"110\" fill=\"#ffe040\"/></svg>\n");
  // Both centred on the screen's centre, which lies between pixels: a mirrored picture is the
  // same one read from the other side.
  auto* wall = Object::create("Wall")->addComponent<SpriteRenderer>();
  wall->sprite = "test/backdrop";
  wall->sortingOrder = -10;
  auto* shape = Object::create("Shape")->addComponent<SpriteRenderer>();
  shape->sprite = "test/ragged";
  auto* night = Object::create("Night")->addComponent<eng::Light2D>();
  night->type = eng::Light2D::Type::Global;
  night->intensity = 0.7f;
  // Mean difference, and pixels unlike every pixel of the reference around where they should be:
  // an edge may fall a pixel over, but no part of the picture may be missing or wrongly shaded.
  auto compare = [&](const std::vector<Uint8>& ref, const std::vector<Uint8>& got, bool mirrorX, bool mirrorY) {
    double sum = 0;
    int far = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        const int rx = mirrorX ? kSize - 1 - x : x, ry = mirrorY ? kSize - 1 - y : y;
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(rx + dx, 0, kSize - 1), ny = std::clamp(ry + dy, 0, kSize - 1);
            const size_t j = (static_cast<size_t>(ny) * kSize + nx) * 4;
            int worst = 0;
            for (size_t k = 0; k < 3; ++k) {
              const int d = std::abs(ref[j + k] - got[i + k]);
              worst = std::max(worst, d);
              if (dx == 0 && dy == 0) sum += d;
            }
            best = std::min(best, worst);
          }
        far += best > 24;
      }
    EXPECT_LT(sum / (static_cast<double>(kSize) * kSize * 3), 1.0);
    EXPECT_LT(far, 40);
  };
  for (float alpha : {1.0f, 0.6f}) {
    SCOPED_TRACE(::testing::Message() << "alpha " << alpha);
    shape->color = eng::Color(1, 1, 1, alpha);
    shape->flipX = shape->flipY = false;
    const std::vector<Uint8> plain = frameDrawn(false), upright = frameDrawn(true);
    EXPECT_EQ(renderer->stats().baked, 2);
    {
      SCOPED_TRACE("against SDL's drawing");
      compare(plain, upright, false, false);
    }
    for (auto [fx, fy] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
      SCOPED_TRACE(::testing::Message() << "flipX " << fx << " flipY " << fy);
      shape->flipX = fx;
      shape->flipY = fy;
      compare(upright, frameDrawn(true), fx, fy);
    }
  }
}

// Large tiles laid edge to edge (the street, the ground) are a fraction of a pixel wider and taller
// on screen than their rasterised textures; their lit copies must still meet, with no column or row
// of what lies behind showing between them, wherever the row starts within a pixel.
TEST_F(RenderFixture, LitCopiesOfAbuttingTilesLeaveNoSeam) {
  camera->orthographicSize = 5.4f;  // sprites shown at their rasterised size
  // 379 reference pixels: 140.37 on this screen, a texture of 140.
  write("test/tile", rtest::rectSvg(379, 379, "#c08040", "0 0"));
  constexpr float kTile = 3.79f;
  std::vector<SpriteRenderer*> tiles;
  for (int i = 0; i < 9; ++i) {
    auto* t = Object::create("Tile")->addComponent<SpriteRenderer>();
    t->sprite = "test/tile";
    t->lit = false;
    tiles.push_back(t);
  }
  for (float offset : {0.0f, 0.1f, 0.25f, 0.4f, 0.55f, 0.8f}) {
    for (int i = 0; i < 9; ++i)  // a 3 x 3 block from its top-left corner
      tiles[i]->transform().setPosition(Vec3(-5.4f + offset + kTile * (i % 3), 5.4f - offset - kTile * (i / 3), 0));
    for (bool fast : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << (fast ? " fast" : " plain"));
      renderer->setFastPaths(fast);
      renderer->drawFrame();
      if (fast) EXPECT_GT(renderer->stats().baked, 0);
      std::vector<Uint8> px(static_cast<size_t>(kSize) * kSize * 4);
      SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kSize * 4);
      // Inside the block (a pixel in from its edges): every pixel is the tile's, none the background.
      const int first = static_cast<int>(std::ceil(offset * kSize / 10.8f)) + 1;
      const int last = static_cast<int>((offset + 3 * kTile) * kSize / 10.8f) - 1;
      int gaps = 0, firstGap = -1;
      for (int y = first; y <= std::min(last, kSize - 1); ++y)
        for (int x = first; x <= std::min(last, kSize - 1); ++x)
          if (px[(static_cast<size_t>(y) * kSize + x) * 4] < 100) {
            ++gaps;
            if (firstGap < 0) firstGap = y * kSize + x;
          }
      EXPECT_EQ(gaps, 0) << "first at x " << firstGap % kSize << ", y " << firstGap / kSize;
    }
  }
}

TEST_F(RenderFixture, MasksShowSpritesOnlyInsideOrOnlyOutside) {
  auto* sr = Object::create("Splat")->addComponent<SpriteRenderer>();
  sr->sprite = "test/red_bar";
  sr->transform().setPosition(Vec3(-0.5f, 0, 0));  // covers x -0.5..0.5
  auto* mask = Object::create("Mask")->addComponent<eng::SpriteMask>();
  mask->size = {1, 1};
  mask->transform().setPosition(Vec3(0.5f, 0, 0));  // covers x 0..1
  mask->transform().setEulerAngles(Vec3(0, 0, 0));

  sr->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
  redraw();
  EXPECT_TRUE(isRed(at(0.25f, 0)));
  EXPECT_TRUE(isBackground(at(-0.25f, 0)));

  sr->maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
  redraw();
  EXPECT_TRUE(isBackground(at(0.25f, 0)));
  EXPECT_TRUE(isRed(at(-0.25f, 0)));

  mask->setEnabled(false);  // no mask: outside shows all, inside shows nothing
  redraw();
  EXPECT_TRUE(isRed(at(0.25f, 0)));
  sr->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
  redraw();
  EXPECT_TRUE(isBackground(at(-0.25f, 0)));
}

TEST_F(RenderFixture, AMissingSpriteIsLoggedOnceAndDrawsNothing) {
  eng::log::Capture log;
  auto* sr = Object::create("Ghost")->addComponent<SpriteRenderer>();
  sr->sprite = "test/nothing_here";
  draw();
  redraw();
  draw();
  EXPECT_EQ(renderer->sprite("test/nothing_here"), nullptr);
  EXPECT_EQ(log.count("Missing sprite: test/nothing_here"), 1);
  EXPECT_TRUE(isBackground(at(0, 0)));
}

TEST_F(RenderFixture, OffScreenSpritesAreSkipped) {
  for (float x : {0.0f, 30.0f, -30.0f}) {
    auto* sr = Object::create("S")->addComponent<SpriteRenderer>();
    sr->sprite = "test/white";
    sr->transform().setPosition(Vec3(x, 0, 0));
  }
  draw();
  EXPECT_EQ(renderer->stats().sprites, 1);
  EXPECT_EQ(renderer->stats().culled, 2);
}

TEST_F(RenderFixture, SpriteBoundsCoverTheTurnedQuad) {
  auto* sr = Object::create("Bar")->addComponent<SpriteRenderer>();
  sr->sprite = "test/red_bar";
  sr->transform().setPosition(Vec3(2, 1, 0));
  sr->transform().setEulerAngles(Vec3(0, 0, 90));
  eng::Bounds2D b = sr->bounds();
  EXPECT_NEAR(b.min.x, 1.75f, 1e-4f);
  EXPECT_NEAR(b.max.x, 2.25f, 1e-4f);
  EXPECT_NEAR(b.min.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
  EXPECT_NEAR(sr->spriteSize().x, 1.0f, 1e-6f);
}

TEST_F(RenderFixture, LinesDrawTheirSegmentsInWorldOrLocalSpace) {
  auto* line = Object::create("Tracer")->addComponent<eng::LineRenderer>();
  line->points = {{-1.5f, 0, 0}, {0, 0, 0}, {0, 1.5f, 0}};
  line->width = 0.1f;
  line->color = eng::Color(1, 0, 0, 1);
  EXPECT_TRUE(isRed(at(-1, 0)));
  EXPECT_TRUE(isRed(at(0, 1)));
  EXPECT_TRUE(isBackground(at(-1, 0.2f)));
  EXPECT_TRUE(isBackground(at(1, 0)));

  line->useWorldSpace = false;  // the same points in the object's space: mirrored
  line->transform().setLocalScale(Vec3(-1, 1, 1));
  redraw();
  EXPECT_TRUE(isRed(at(1, 0)));
  EXPECT_TRUE(isBackground(at(-1, 0)));
}

TEST_F(RenderFixture, OverlaysDrawInOrderAfterTheWorldAndCanBeRemoved) {
  auto* sr = Object::create("S")->addComponent<SpriteRenderer>();
  sr->sprite = "test/white";
  sr->sortingOrder = 1000;
  auto fill = [](Uint8 r, Uint8 g, Uint8 b) {
    return [=](SDL_Renderer* sdl) {
      SDL_SetRenderDrawColor(sdl, r, g, b, 255);
      SDL_Rect all{190, 190, 20, 20};
      SDL_RenderFillRect(sdl, &all);
    };
  };
  int blue = renderer->addOverlay(5, fill(0, 0, 255));
  renderer->addOverlay(1, fill(0, 255, 0));
  rtest::Rgb c = at(0, 0);
  EXPECT_GT(c.b, 250);  // order 5 over order 1 over the world
  EXPECT_LT(c.g, 5);
  renderer->removeOverlay(blue);
  int calls = 0;
  renderer->addOverlay(9, [&](SDL_Renderer*) { ++calls; });
  redraw();
  c = at(0, 0);
  EXPECT_GT(c.g, 250);
  EXPECT_LT(c.b, 5);
  EXPECT_EQ(calls, 1);
}

TEST_F(RenderFixture, AScreenshotIsAPngOfTheFrame) {
  Object::create("S")->addComponent<SpriteRenderer>()->sprite = "test/red_bar";
  std::string path = (std::filesystem::temp_directory_path() / "nf_render_shots" / "frame.png").string();
  ASSERT_TRUE(renderer->screenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, kSize);
  EXPECT_EQ(png->h, kSize);
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
}

TEST_F(RenderFixture, ResizingRasterisesAgainAndKeepsDrawing) {
  auto* sr = Object::create("S")->addComponent<SpriteRenderer>();
  sr->sprite = "test/white";
  draw();
  float before = renderer->sprite("test/white")->scale;
  renderer->resize(800, 800);
  EXPECT_EQ(camera->pixelHeight(), 800);
  redraw();
  draw();
  const eng::Sprite* s = renderer->sprite("test/white");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->texture, nullptr);
  EXPECT_NEAR(s->scale, before * 2, 1e-4f);
  EXPECT_GT(at(0, 0).g, 250);
}

}  // namespace

namespace {

// Cutting a quad by a mask keeps every bit of it exactly once: inside plus outside is the whole.
TEST(MaskClipping, InsideAndOutsidePiecesTileTheQuad) {
  eng::ClipPolygon quad;
  quad.count = 4;
  const Vec2 corners[4] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  for (int i = 0; i < 4; ++i) quad.v[i] = {corners[i], corners[i] / 4.0f, {1, 1, 1, 1}};
  struct Case {
    const char* name;
    Vec2 centre;
    float half, angleDeg;
    float insideArea;  // -1: only check the sum
  };
  const Case cases[] = {
      {"disjoint", {10, 10}, 1, 0, 0},
      {"covering", {2, 1}, 5, 0, 8},
      {"a corner", {4, 2}, 1, 0, 1},
      {"turned 45 in the middle", {2, 1}, 0.5f, 45, 1},
      {"turned 30 over an edge", {0, 1}, 1, 30, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float a = c.angleDeg * eng::kDeg2Rad;
    Vec2 ax(std::cos(a) * c.half, std::sin(a) * c.half), ay(-ax.y, ax.x);
    const Vec2 mask[4] = {c.centre - ax - ay, c.centre + ax - ay, c.centre + ax + ay, c.centre - ax + ay};
    eng::ClipPolygon in;
    eng::clipInside(quad, mask, in);
    std::vector<eng::ClipPolygon> out;
    eng::clipOutside(quad, mask, out);
    float outside = 0;
    for (auto& p : out) outside += p.area();
    if (c.insideArea >= 0) {
      EXPECT_NEAR(in.area(), c.insideArea, 1e-4f);
    }
    EXPECT_NEAR(in.area() + outside, 8.0f, 1e-4f);
    for (int i = 0; i < in.count; ++i) {  // texture coordinates follow the cut
      EXPECT_NEAR(in.v[i].uv.x, in.v[i].pos.x / 4, 1e-5f);
      EXPECT_NEAR(in.v[i].uv.y, in.v[i].pos.y / 4, 1e-5f);
    }
  }
}

}  // namespace

namespace {

TEST_F(RenderFixture, AnAtlasFindsTheSpritesOfItsFolderByName) {
  write("test/white_b", rtest::rectSvg(10, 10, "#fff", "5 5"));
  eng::SpriteAtlas atlas("test");
  EXPECT_EQ(atlas.spriteCount(), 4);
  EXPECT_EQ(atlas.getSprite("white"), "test/white");
  EXPECT_EQ(atlas.getSprite("white.svg"), "test/white");
  EXPECT_EQ(atlas.getSprite("whit"), "");
  EXPECT_FALSE(eng::SpriteAtlas("no_such_folder").has("white"));
}

}  // namespace
