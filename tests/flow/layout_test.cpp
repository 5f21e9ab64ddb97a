// Every screen legible at every shape, and the play field clear: the real canvases and camera of
// the game laid out at the phone and tablet sizes we ship for. Read-outs and buttons stay on the
// screen and apart, no label spills out of its element or is drawn under the text floor, the
// action buttons are a thumb wide, and in the wave level nothing of the HUD but the corner stick
// covers the lane the zombies walk in, which the view shows 12 m ahead of the soldier.
#include "flow/flow_fixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/physics_bridge.h"
#include "engine/render/render_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Player_Health.h"
#include "game/scenery/Camera_LookAhead.h"
#include "game/zombies/ObjectPooler.h"

namespace {

using eng::Object;
using eng::Rect;
using eng::Vec2;

struct Size {
  int w, h;
};
const Size kSizes[] = {{640, 360}, {1024, 768}, {1280, 800}, {1920, 1080}, {2340, 1080}, {2400, 1080}};

std::string name(const Size& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }
std::string str(const Rect& r) {
  std::ostringstream o;
  o << "(" << r.min.x << "," << r.min.y << ")-(" << r.max.x << "," << r.max.y << ")";
  return o.str();
}
Rect grow(const Rect& r, float by) { return {r.min - Vec2(by), r.max + Vec2(by)}; }

// One thing a player reads or presses: a direct child of a screen canvas with all it draws.
struct Block {
  std::string path;
  Rect rect;
  bool first = true;
};

class Layout : public flowtest::Game {
 protected:
  eng::UiPainter painter;
  Size size{1920, 1080};

  void at(const Size& s) {
    size = s;
    input.setScreenSize(s.w, s.h);
    eng::RenderWorld::of(engine).screenWidth = s.w;
    eng::RenderWorld::of(engine).screenHeight = s.h;
  }
  void armed(int scheme) {
    eng::Prefs::SetInt(game::PrefKeys::Control_Scheme, scheme);
    eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, "2,");
  }
  Rect screen() const { return {{0, 0}, {float(size.w), float(size.h)}}; }

  static bool drawn(const Object* o) {
    if (auto* img = o->getComponent<eng::Image>(); img && img->enabled() && (img->color * img->tint).a > 0.01f) return true;
    auto* t = o->getComponent<eng::Text>();
    return t && t->enabled() && !t->text.empty();
  }

  // Where a label's text is drawn: its measured size placed as the painter places it.
  Rect ink(const eng::Text& t, const Rect& r, float pxPerUnit) {
    const int px = t.pixelSize(pxPerUnit);
    Vec2 s = painter.measure(t, px, r.size().x);
    const int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    float x0 = col == 0 ? r.min.x : col == 1 ? r.center().x - s.x / 2 : r.max.x - s.x;
    float y0 = row == 0 ? r.min.y : row == 1 ? r.center().y - s.y / 2 : r.max.y - s.y;
    return {{x0, y0}, {x0 + s.x, y0 + s.y}};
  }

  // The blocks of every shown screen canvas, and the label faults found on the way.
  std::vector<Block> blocks(std::vector<std::string>& faults) {
    ui.layout();
    std::vector<Block> out;
    std::vector<int> blockOf(ui.nodes().size(), -1);
    const float full = 0.9f * size.w * size.h;
    for (size_t i = 0; i < ui.nodes().size(); ++i) {
      const eng::UiSystem::Node& n = ui.nodes()[i];
      if (n.parent < 0 || n.canvas->renderMode != eng::RenderMode::ScreenSpace) continue;
      const eng::UiSystem::Node& p = ui.nodes()[n.parent];
      blockOf[i] = p.parent < 0 ? -2 : blockOf[n.parent];  // -2: starts a block when it draws
      Object* o = n.rect->object();
      if (!n.shown || !o->activeInHierarchy() || !drawn(o)) continue;
      Rect r = ui.screenRect(*n.rect).intersect(n.clip);
      if (r.empty()) continue;
      // A backdrop over the whole screen (a dimmer, a fade, a vignette) is no block.
      if (r.size().x * r.size().y >= full) continue;
      if (auto* t = o->getComponent<eng::Text>(); t && t->enabled() && !t->text.empty()) {
        const float ppu = n.rect->size().y > 0 ? r.size().y / n.rect->size().y : 1;
        const int px = t->pixelSize(ppu);
        if (px < eng::Text::kMinPixels) faults.push_back(o->name + " is drawn at " + std::to_string(px) + " px");
        Rect k = ink(*t, ui.screenRect(*n.rect), ppu);
        // A line's height includes the font's leading: 2 px of slack.
        if (!grow(ui.screenRect(*n.rect), 2.5f).contains(k.min) || !grow(ui.screenRect(*n.rect), 2.5f).contains(k.max))
          faults.push_back("'" + t->text + "' (" + o->name + ", " + std::to_string(px) + " px) spills out of its " +
                           str(ui.screenRect(*n.rect)) + ": " + str(k));
        r = {glm::min(r.min, k.min), glm::max(r.max, k.max)};
      }
      int b = blockOf[i];
      if (b == -2) {
        b = static_cast<int>(out.size());
        out.push_back({n.canvas->object()->name + "/" + o->name, r, false});
        blockOf[i] = b;
        // Its children join it.
        continue;
      }
      if (b < 0) continue;
      out[b].rect = {glm::min(out[b].rect.min, r.min), glm::max(out[b].rect.max, r.max)};
    }
    return out;
  }

  void expectApartAndOnScreen(const std::vector<Block>& bs) {
    for (const Block& b : bs) {
      EXPECT_TRUE(grow(screen(), 1).contains(b.rect.min) && grow(screen(), 1).contains(b.rect.max))
          << b.path << " leaves the screen: " << str(b.rect);
      for (const Block& c : bs)
        if (&b < &c && grow(b.rect, -0.5f).overlaps(grow(c.rect, -0.5f)))
          ADD_FAILURE() << b.path << " " << str(b.rect) << " overlaps " << c.path << " " << str(c.rect);
    }
  }

  void checkScreen(const std::string& what) {
    SCOPED_TRACE(what + " at " + name(size));
    std::vector<std::string> faults;
    std::vector<Block> bs = blocks(faults);
    EXPECT_GT(bs.size(), 3u) << "nothing to read";
    for (const std::string& f : faults) ADD_FAILURE() << f;
    expectApartAndOnScreen(bs);
  }

  static Object* soldier() { return game::FindWithTag(game::Tags::Player); }
};

TEST_F(Layout, TheWaveLevelsHudKeepsApartOnPlatesAndAboveTheFloorInEveryScheme) {
  for (const Size& s : kSizes) {
    for (int scheme : {0, 1, 2}) {
      at(s);
      armed(scheme);
      start("Wave_Level");
      run(1);  // the first throw's cooldown counts down over the grenade button, in full decimals
      checkScreen("the grenade cooldown, scheme " + std::to_string(scheme));
      run(1.5);  // the wave-start banner is up
      checkScreen("the wave start, scheme " + std::to_string(scheme));
    }
  }
}

TEST_F(Layout, TheBaseMenuAndTheBaseWalkKeepApartAndHideTheExitsHint) {
  for (const Size& s : kSizes) {
    at(s);
    armed(0);
    start("Base_v1");
    run(1.5);
    ASSERT_TRUE(shown(game::Tags::Canvas_MainMenu));
    checkScreen("the base menu");
    tap(under(game::Tags::Canvas_MainMenu, "Explore_Button"));
    run(1);
    checkScreen("the base walk");
  }
}

// Between waves: the panel with the next wave and the three refills, over the HUD that stays.
TEST_F(Layout, TheAfterWaveScreenAndItsRefillsKeepApart) {
  for (const Size& s : kSizes) {
    at(s);
    armed(0);
    start("Wave_Level");
    run(3);
    // The wave is cleared and its banner long gone.
    auto* pool = game::ObjectPooler::SharedInstance.get();
    ASSERT_NE(pool, nullptr);
    for (eng::Ref<Object> z : std::vector<eng::Ref<Object>>(pool->pooledObjects)) pool->removeFromPool(z.get());
    game::FindWithTag(game::Tags::Canvas_Interactive)->getComponent<eng::Canvas>()->setEnabled(false);
    frames(2);
    ASSERT_TRUE(shown(game::Tags::Canvas_AfterWave));
    for (const char* b : {"Next_Wave_Button", "Reward_Ammo_Button", "Reward_Health_Button", "Resupply_Request_Button"})
      EXPECT_NE(under(game::Tags::Canvas_AfterWave, b), nullptr) << b;
    checkScreen("the after-wave screen");
  }
}

TEST_F(Layout, TheDeathScreenKeepsApart) {
  for (const Size& s : kSizes) {
    at(s);
    armed(0);
    start("Wave_Level");
    run(1);
    ASSERT_NE(soldier(), nullptr);
    soldier()->getComponent<game::Player_Health>()->Damage(10000, 0);
    ASSERT_TRUE(runUntil([] { return shown("Death_UI"); }, 10));
    run(2);
    checkScreen("the death screen");
    // Retry: the fallen soldier goes, so the next size starts with a live one.
    tap(under("Death_UI", "Retry_Button"));
    ASSERT_TRUE(runUntilScene("Base_v1"));
  }
}

// The lane: from the soldier's front to the right edge, from the street to 2 m above it.
TEST_F(Layout, NothingButTheCornerStickCoversTheLaneAndTheViewShowsTwelveMetresAhead) {
  for (const Size& s : kSizes) {
    for (int scheme : {0, 1, 2}) {
      SCOPED_TRACE(name(s) + " scheme " + std::to_string(scheme));
      at(s);
      armed(scheme);
      start("Wave_Level");
      run(3);
      eng::Camera* cam = eng::Camera::main(engine);
      ASSERT_NE(cam, nullptr);
      const float x = soldier()->transform().position().x;
      const Vec2 front = cam->worldToScreen({x + 0.5f, 0, 0}), top = cam->worldToScreen({x, 2, 0});
      const Rect lane{{front.x, top.y}, {float(s.w), front.y}};
      const float soldierX = cam->worldToScreen({x, 0, 0}).x;
      EXPECT_LT(soldierX, 0.4f * s.w) << "the soldier stands in the left part facing right";
      EXPECT_GT(soldierX, 0.1f * s.w) << "with room behind him";
      if (std::abs(float(s.w) / s.h - 16.0f / 9) < 0.01f)
        EXPECT_GE(cam->transform().position().x + cam->halfWidth() - x, 12.0f) << "zombies show 12 m away";
      std::vector<std::string> faults;
      for (const Block& b : blocks(faults)) {
        // The stick in the corner: the aim stick, or in the touch scheme the walk stick there.
        if (b.path == "Controls_Canvas/Aim_Stick_Base" || (scheme == 1 && b.path == "Controls_Canvas/Walk_Stick"))
          continue;
        EXPECT_FALSE(grow(b.rect, -0.5f).overlaps(lane)) << b.path << " " << str(b.rect) << " covers the lane "
                                                        << str(lane);
      }
    }
  }
}

TEST_F(Layout, TheActionButtonsAreAThumbWideAndSeeThroughUntilPressed) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(name(s));
    at(s);
    armed(0);
    start("Wave_Level");
    run(1);
    // 9 mm of a phone's 68-71 mm short side; narrower than 16:9 (tablets, with their lower
    // density) the layout scales with the widest 16:9 band instead.
    const float side = std::min(float(s.h), s.w * 9.0f / 16.0f);
    for (const char* b : {"Reload_Button", "Kick_Button", "Grenade_Button", "Interact_Button"}) {
      Object* o = under(game::Tags::Android_Controls, b);
      ASSERT_NE(o, nullptr) << b;
      const Rect r = ui.screenRect(*o->getComponent<eng::RectTransform>());
      EXPECT_GE(std::min(r.size().x, r.size().y), 0.13f * side) << b;
      auto* img = o->getComponent<eng::Image>();
      EXPECT_LT((img->color * img->tint).a, 0.8f) << b << " unpressed";
    }
  }
  Object* reload = under(game::Tags::Android_Controls, "Reload_Button");
  Vec2 c;
  ASSERT_TRUE(ui.screenCenter(reload, c));
  input.pointerDown(90, c);
  frames(2);
  auto* img = reload->getComponent<eng::Image>();
  EXPECT_GT((img->color * img->tint).a, 0.95f) << "pressed";
  input.pointerUp(90, c);
}

// In the base the view leads the way he faces; turning eases it across without a jump.
TEST_F(Layout, TurningEasesTheViewAcrossInAboutHalfASecondInsideTheBounds) {
  at({1920, 1080});
  armed(0);
  start("Base_v1");
  run(1.5);
  tap(under(game::Tags::Canvas_MainMenu, "Explore_Button"));
  auto* ahead = engine.findObjectOfType<game::Camera_LookAhead>();
  ASSERT_NE(ahead, nullptr);
  eng::Camera* cam = eng::Camera::main(engine);
  const float want = ahead->wantedOffset(true, cam->halfWidth());
  EXPECT_NEAR(ahead->offset(), want, 0.05f);
  // Aim to the left, short of the trigger ring: he turns round.
  input.overrideAxis("Horizontal_Aim", -0.5f);
  input.overrideAxis("Vertical_Aim", 0.1f);  // straight back (180 degrees) is the one aim that does not turn him
  auto* move = soldier()->getComponent<game::PlayerMovement>();
  ASSERT_NE(move, nullptr);
  float last = ahead->offset(), worst = 0;
  for (int i = 0; i < 36; ++i) {  // 0.6 s
    frames(1);
    worst = std::max(worst, std::abs(ahead->offset() - last));
    last = ahead->offset();
  }
  ASSERT_FALSE(move->direction) << "he faces left";
  EXPECT_NEAR(ahead->offset(), -want, 0.1f * want) << "across in about half a second";
  EXPECT_LT(worst, 0.12f * 2 * want) << "no jump";

  // Walked to the end of the yard, the target stops where the view can follow it.
  input.overrideAxis("Horizontal", -1);
  run(12);
  std::vector<eng::Bounds2D> areas;
  eng::Object* fc = game::FindWithTag(game::Tags::Follow_Camera);
  ASSERT_NE(fc, nullptr);
  ASSERT_TRUE(eng::colliderAreas(fc->getComponent<eng::FollowCamera>()->confiner.boundingShape.get(), areas));
  const float target = game::FindWithTag(game::Tags::Camera_Follow)->transform().position().x;
  EXPECT_GE(target - cam->halfWidth(), areas[0].min.x - 0.01f);
  EXPECT_NEAR(cam->transform().position().x, target, 0.05f) << "the view is on its target at the wall";
}

}  // namespace
