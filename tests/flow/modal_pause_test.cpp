// The wave level holds its time while a canvas waits for an answer: the first run's controls
// chooser, the settings and the questions. Zombies neither spawn nor bite until it closes.
#include "flow/flow_fixture.h"

#include "engine/ui/button.h"
#include "game/player/Player_Health.h"
#include "game/ui/Modal_Pause.h"
#include "game/zombies/EnemyManager.h"

namespace {

using flowtest::Game;

// Both lookups search by tag on each call and give null when the object or its component is
// missing, so a test asserts them non-null before reading through them.
class ModalPause : public Game {
 protected:
  static game::EnemyManager* waves() {
    eng::Object* o = game::FindWithTag(game::Tags::Enemy_Manager);
    return o ? o->getComponent<game::EnemyManager>() : nullptr;
  }
  static game::Player_Health* health() {
    eng::Object* o = game::FindWithTag(game::Tags::Player);
    return o ? o->getComponent<game::Player_Health>() : nullptr;
  }
};

TEST_F(ModalPause, AFreshStoresChooserHoldsTheWavesUntilAControlSchemeIsChosen) {
  start("Wave_Level");
  frames(2);
  ASSERT_TRUE(shown(game::Tags::Settings)) << "a fresh store asks for the controls first";
  // A minute of frames with nobody touching the screen.
  run(60);
  // Real time must have moved on, or the still game time checked next would only show that no
  // frames ran.
  ASSERT_GE(engine.time().unscaledTime, 59.0);
  EXPECT_LT(engine.time().time, 0.1) << "game time stands still under the chooser";
  ASSERT_NE(waves(), nullptr);
  ASSERT_NE(health(), nullptr);
  EXPECT_EQ(waves()->current_enemy_num, 0) << "no zombie spawned";
  EXPECT_EQ(health()->currentHealth, health()->baseHealth);

  tap(under(game::Tags::Settings, "Scheme_0_Button"));
  tap(under(game::Tags::Settings, "Done_Button"));
  EXPECT_FALSE(shown(game::Tags::Settings));
  const double before = engine.time().time;
  run(4);
  EXPECT_GT(engine.time().time, before + 3.5) << "time goes on once the chooser closes";
  EXPECT_GT(waves()->current_enemy_num, 0) << "the wave comes";
}

TEST_F(ModalPause, TheSettingsGearAndAMessageHoldTimeAndClosingThemLetsItRun) {
  // The scheme is chosen before the level starts because an open chooser would hold time by itself
  // and hide what the gear and the message do.
  chooseSticks();
  start("Wave_Level");
  run(1);
  // Two frames pass after opening and after closing before time is sampled, so the change has
  // settled. Held means exactly equal over 30 frames, as even one running frame would add to the
  // time. The result also needs time to move again after closing.
  const auto heldFor = [&](const std::function<void()>& open, const std::function<void()>& close) {
    open();
    frames(2);
    const double t = engine.time().time;
    frames(30);
    const bool held = engine.time().time == t;
    close();
    frames(2);
    const double t2 = engine.time().time;
    frames(30);
    return held && engine.time().time > t2;
  };
  EXPECT_TRUE(heldFor([&] { tap(game::FindWithTag(game::Tags::Android_Controls)->findChild("Settings_Button")); },
                      [&] { tap(under(game::Tags::Settings, "Done_Button")); }))
      << "the gear's settings";
  // The canvas is enabled directly, so this covers the hold for a visible message, not the code
  // that raises one.
  eng::Object* pop = game::FindWithTag(game::Tags::POP_UP);
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(heldFor([&] { pop->getComponent<eng::Canvas>()->setEnabled(true); },
                      [&] { tap(under(game::Tags::POP_UP, "OK_Button")); }))
      << "a message waiting for OK";
}

}  // namespace
