// The three control schemes: choosing one stores it and rearranges the HUD at once, the first start
// asks for one, a stored one is applied on the first frame, and a stored value that is no scheme
// falls back to the stick scheme rather than leaving the soldier unable to aim.
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

class Schemes : public SoldierScene {
 protected:
  // Shown: enabled and drawn with everything it carries.
  bool shown(const std::string& name) {
    eng::Object* o = control(name);
    if (!o) return false;
    auto* img = o->getComponent<eng::Image>();
    bool on = img && img->enabled();
    for (auto* i : o->getComponentsInChildren<eng::Image>(true)) EXPECT_EQ(i->enabled(), on) << i->object()->name;
    for (auto* b : o->getComponentsInChildren<eng::Button>(true)) EXPECT_EQ(b->enabled(), on) << b->object()->name;
    return on;
  }
  eng::Vec3 at(const std::string& name) { return control(name)->transform().position(); }
  eng::Canvas* settingsCanvas() { return hudChild("Settings_Canvas")->getComponent<eng::Canvas>(); }
};

struct SchemeRow {
  int scheme;
  const char* line;
  bool aimStick, safety, fireButton, touchHints;
  const char* walkAt;  // the home the walk stick sits on
  bool btn1, btn2, btn3;
};

const SchemeRow kSchemeTable[] = {
    {0, "Control_Scheme Selected: Drag Joystick to Aim and Shoot", true, false, false, false, "Walk_Home", false, true,
     true},
    {1, "Control_Scheme Selected: Tap/Hold to Aim and Shoot with Safety Toggle", false, true, false, true,
     "Safety_Home", true, false, true},
    {2, "Control_Scheme Selected: Drag Joystick to Aim and Tap/Hold Button to Shoot", true, false, true, false,
     "Walk_Home", true, true, false},
};

// Every scheme, reached from every other: what Part of the HUD each one shows and where the walk
// stick goes; a scheme's buttons never stay behind when another is chosen.
TEST_F(Schemes, ChoosingASchemeStoresItAndRearrangesTheHud) {
  start(0);
  for (const SchemeRow& from : kSchemeTable)
    for (const SchemeRow& to : kSchemeTable) {
      settings->Set_Control_Scheme(from.scheme);
      log.clear();
      settings->Set_Control_Scheme(to.scheme);
      frames(1);
      SCOPED_TRACE("from " + std::to_string(from.scheme) + " to " + std::to_string(to.scheme));
      EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Control_Scheme), to.scheme);
      EXPECT_EQ(settings->control_scheme, to.scheme);
      EXPECT_EQ(log.count(to.line), 1);
      EXPECT_EQ(shown("Aim_Stick_Base"), to.aimStick);
      EXPECT_EQ(shown("Safety"), to.safety);
      EXPECT_EQ(shown("Fire_Button"), to.fireButton);
      EXPECT_EQ(control("Touch_Hint")->getComponent<eng::Text>()->enabled(), to.touchHints);
      EXPECT_LT(glm::distance(at("Walk_Stick"), at(to.walkAt)), 0.5f);
      if (to.scheme == 1) EXPECT_LT(glm::distance(at("Safety"), at("Walk_Home")), 0.5f);
      EXPECT_EQ(settings->btn1->interactable, to.btn1);
      EXPECT_EQ(settings->btn2->interactable, to.btn2);
      EXPECT_EQ(settings->btn3->interactable, to.btn3);
    }
}

TEST_F(Schemes, MovedWalkStickStillWalksFromItsNewHome) {
  start(1);
  eng::Object* stick = control("Walk_Stick");
  eng::Vec2 centre;
  ASSERT_TRUE(ui.screenCenter(stick, centre));
  EXPECT_GT(centre.x, 1920 / 2) << "in the touch scheme the walk stick sits on the right";
  input.pointerDown(3, centre);
  frames(1);
  input.pointerMove(3, centre + eng::Vec2(200, 0));
  frames(2);
  EXPECT_GT(input.getAxis("Horizontal"), 0.9f);
  input.pointerUp(3, centre + eng::Vec2(200, 0));
  frames(2);
  EXPECT_NEAR(input.getAxis("Horizontal"), 0, 1e-4f) << "the knob came back to where the stick now rests";
}

TEST_F(Schemes, FirstStartAsksAndPressingAChoiceStoresIt) {
  start(-1);
  EXPECT_FALSE(eng::Prefs::HasKey(game::PrefKeys::Control_Scheme));
  EXPECT_TRUE(settingsCanvas()->enabled());
  EXPECT_EQ(game::Game_Settings::Scheme(), 0);
  EXPECT_TRUE(shown("Aim_Stick_Base")) << "the stick scheme's HUD holds meanwhile";
  EXPECT_FALSE(shown("Fire_Button"));

  click(hudChild("Settings_Canvas/Panel/Scheme_2_Button"));
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Control_Scheme), 2);
  EXPECT_TRUE(shown("Fire_Button"));
  click(hudChild("Settings_Canvas/Panel/Done_Button"));
  EXPECT_FALSE(settingsCanvas()->enabled());
  click(control("Settings_Button"));
  EXPECT_TRUE(settingsCanvas()->enabled());
}

TEST_F(Schemes, AStoredSchemeIsAppliedOnTheFirstFrameWithoutAsking) {
  start(1);
  EXPECT_FALSE(settingsCanvas()->enabled());
  EXPECT_EQ(settings->control_scheme, 1);
  EXPECT_TRUE(shown("Safety"));
  EXPECT_FALSE(shown("Aim_Stick_Base"));
  EXPECT_EQ(log.count(kSchemeTable[1].line), 1);
}

TEST_F(Schemes, AStoredValueThatIsNoSchemeFallsBackToTheStick) {
  start(7);
  EXPECT_EQ(log.count(kSchemeTable[0].line), 1);
  EXPECT_EQ(settings->control_scheme, 0);
  EXPECT_TRUE(shown("Aim_Stick_Base"));
  aim(-1, 0.3f);
  frames(2);
  EXPECT_FALSE(movement->direction) << "the soldier aims with the stick";
}

// A key presses a HUD button only while the button is shown: the fire button of scheme 2 answers
// the fire key there, and not after the player went back to the stick scheme.
TEST_F(Schemes, TheFireKeyPressesTheFireButtonOnlyInTheButtonScheme) {
  start(2);
  input.pressButton("Fire", eng::Input::kScriptSource);
  frames(1);
  EXPECT_TRUE(controls->Shooting);
  input.releaseButton("Fire", eng::Input::kScriptSource);
  frames(1);
  EXPECT_FALSE(controls->Shooting);
  settings->Set_Control_Scheme(0);
  frames(1);
  input.pressButton("Fire", eng::Input::kScriptSource);
  frames(1);
  EXPECT_FALSE(controls->Shooting);
}

}  // namespace
}  // namespace soldiertest
