// The HUD as a player meets it: every control of every scheme on the screen, apart from the others
// and large enough for a thumb on phones of every shape; the mouse and its button play the stick
// schemes on a desktop; the weapon panel over a weapon on the ground; the health bar.
#include <vector>

#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"
#include "game/arsenal/Rarity.h"
#include "game/player/Player_Health.h"
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

class Hud : public SoldierScene {
 protected:
  // The controls a finger can use now: shown, and taking touches.
  std::vector<eng::Object*> shownControls() {
    std::vector<eng::Object*> out;
    for (const auto& node : ui.nodes()) {
      eng::Object* o = node.rect->object();
      if (!node.shown || !o->activeInHierarchy() || !o->transform().isChildOf(&hud->transform())) continue;
      auto* b = o->getComponent<eng::Button>();
      auto* s = o->getComponent<eng::OnScreenStick>();
      if ((b && b->enabled()) || (s && s->enabled())) out.push_back(o);
    }
    return out;
  }
};

struct Screen {
  const char* phone;
  int w, h;
};

const Screen kScreens[] = {
    {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"20:9", 2400, 1080}, {"tall iPhone", 2532, 1170}, {"4:3 tablet", 2048, 1536},
};

TEST_F(Hud, EveryControlOfEverySchemeIsOnScreenApartAndThumbSized) {
  start(0);
  for (const Screen& screen : kScreens)
    for (int scheme = 0; scheme < 3; ++scheme) {
      SCOPED_TRACE(std::string(screen.phone) + ", scheme " + std::to_string(scheme));
      input.setScreenSize(screen.w, screen.h);
      settings->Set_Control_Scheme(scheme);
      frames(2);
      std::vector<eng::Object*> controls = shownControls();
      EXPECT_GE(controls.size(), 9u);
      const eng::Rect screenRect{{0, 0}, {float(screen.w), float(screen.h)}};
      for (size_t i = 0; i < controls.size(); ++i) {
        const eng::Rect r = ui.screenRect(*controls[i]->getComponent<eng::RectTransform>());
        EXPECT_TRUE(screenRect.contains(r.min) && screenRect.contains(r.max)) << controls[i]->name << " leaves the screen";
        // About 7 mm on a phone held sideways (a tablet's 16:9 band): the smallest a thumb hits.
        const float band = std::min(float(screen.h), screen.w * 9.0f / 16.0f);
        EXPECT_GE(std::min(r.size().x, r.size().y), 0.085f * band) << controls[i]->name << " is too small";
        for (size_t j = i + 1; j < controls.size(); ++j) {
          const eng::Rect q = ui.screenRect(*controls[j]->getComponent<eng::RectTransform>());
          EXPECT_FALSE(r.overlaps(q)) << controls[i]->name << " overlaps " << controls[j]->name;
        }
      }
      // The thumbs' own: walking on one side, aiming (or walking, in the touch scheme) on the other.
      eng::Vec2 walkAt, otherAt;
      ASSERT_TRUE(ui.screenCenter(control("Walk_Stick"), walkAt));
      ASSERT_TRUE(ui.screenCenter(control(scheme == 1 ? "Safety" : "Aim_Stick_Base"), otherAt));
      EXPECT_GT(walkAt.y, 0.6f * screen.h);
      EXPECT_GT(otherAt.y, 0.6f * screen.h);
      EXPECT_GT(std::fabs(walkAt.x - otherAt.x), 0.6f * screen.w);
    }
}

struct MouseRow {
  int scheme;
  bool onAButton;
  bool fires;
};

// On a desktop the mouse aims and its left button fires through the same stick and fire button the
// touch controls use; a click on a HUD button presses that button and fires nothing.
TEST_F(Hud, TheMouseAimsAndItsButtonFiresInTheStickSchemes) {
  start(0);
  slots->ChooseWeapon(eng::Templates::instantiate("AKM"));
  run(0.3);
  game::PlayerShoot* gun = held();
  ASSERT_NE(gun, nullptr);
  const MouseRow rows[] = {{0, false, true}, {2, false, true}, {0, true, false}, {2, true, false}};
  for (const MouseRow& row : rows) {
    SCOPED_TRACE("scheme " + std::to_string(row.scheme) + (row.onAButton ? " on a button" : " in the world"));
    settings->Set_Control_Scheme(row.scheme);
    gun->CurrentAmmo = gun->MaxAmmo;
    eng::Vec2 at = camera->worldToScreen(soldier->transform().position() + eng::Vec3(2.5f, 2, 0));
    if (row.onAButton) ASSERT_TRUE(ui.screenCenter(control("Kick_Button"), at));
    ASSERT_EQ(ui.hitTest(at).use, row.onAButton ? eng::PointerUse::Control : eng::PointerUse::Field);
    input.pointerMove(eng::kMouseFinger, at, true);
    frames(1);
    input.mouseButton(SDL_BUTTON_LEFT, true, at);
    frames(10);
    EXPECT_EQ(gun->CurrentAmmo < gun->MaxAmmo, row.fires);
    if (row.onAButton) EXPECT_TRUE(controls->kick_button_bool);
    input.mouseButton(SDL_BUTTON_LEFT, false, at);
    frames(2);
  }
}

TEST_F(Hud, TheWeaponPanelShowsOverAWeaponOnTheGroundWhileHeStandsOnIt) {
  start(0, -4);
  eng::Object* akm = lay("AKM", 0);
  auto* info = akm->getComponent<game::Show_UI>();
  ASSERT_NE(info, nullptr);
  run(0.5);
  eng::Object* panel = info->UI.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(info->Item_Name->text, "AKM");
  EXPECT_EQ(info->Rarity_class->text, "Uncommon");
  EXPECT_EQ(info->Rarity_class->color, game::RarityOf(2).labelColour);
  EXPECT_EQ(info->Pen_stats_Fill->color, game::RarityOf(2).barColour);
  EXPECT_EQ(info->Capacity->text, "30");
  EXPECT_EQ(info->Class->text, akm->getComponent<game::PlayerShoot>()->WeaponClass);

  walk(1);
  for (int i = 0; i < 120 && !panel->activeSelf(); ++i) frames(1);
  walk(0);
  EXPECT_TRUE(panel->activeSelf()) << "standing on it";
  frames(5);
  EXPECT_NEAR(panel->transform().angle(), 0, 0.01f) << "upright whichever way the weapon lies";
  EXPECT_GT(panel->transform().position().y, akm->transform().position().y + 2);
  walk(1);
  run(1);
  walk(0);
  frames(2);
  EXPECT_FALSE(panel->activeSelf()) << "walked away";
  walk(-1);
  for (int i = 0; i < 120 && !panel->activeSelf(); ++i) frames(1);
  walk(0);
  pickUp(1);
  run(1.2);
  EXPECT_FALSE(panel->activeSelf()) << "carried";
}

// Space fires in the stick scheme at once, before the mouse has moved, along the way he faces.
TEST_F(Hud, TheFireKeyFiresAtOnceInTheStickScheme) {
  start(0);
  slots->ChooseWeapon(eng::Templates::instantiate("AKM"));
  run(2.3);
  game::PlayerShoot* gun = held();
  ASSERT_NE(gun, nullptr);
  const bool facing = movement->direction;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  input.handleEvent(e);
  frames(3);
  EXPECT_LT(gun->CurrentAmmo, gun->MaxAmmo) << "fired";
  EXPECT_EQ(movement->direction, facing) << "and did not turn round";
  e.type = SDL_KEYUP;
  input.handleEvent(e);
  frames(2);
  const int after = gun->CurrentAmmo;
  frames(10);
  EXPECT_EQ(gun->CurrentAmmo, after) << "let go, it stops";
}

TEST_F(Hud, ARarityOutsideOneToFiveShowsAsCommon) {
  start(0);
  for (int rarity : {0, 6}) {
    eng::Object* w = lay("AKM", 10);
    auto* info = w->getComponent<game::Show_UI>();
    info->rarity = rarity;
    frames(1);
    EXPECT_EQ(info->Rarity_class->text, "Common");
    EXPECT_EQ(info->Background_Rarity_Color->color, eng::Color(1, 1, 1, 1));
    EXPECT_EQ(info->Pow_stats_Fill->color, eng::Color(0.5f, 0.5f, 0.5f, 1));
  }
}

TEST_F(Hud, TheHealthBarOverHisHeadFollowsHisHealth) {
  start(0);
  auto* health = soldier->getComponent<game::Player_Health>();
  ASSERT_NE(health->healthBar_WorldSpace.get(), nullptr);
  health->currentHealth = 40;
  run(0.3);
  EXPECT_NEAR(health->healthBar_WorldSpace->fillAmount(), 0.4f, 1e-4f);
}

}  // namespace
}  // namespace soldiertest
