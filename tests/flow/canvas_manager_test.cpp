// The canvas manager, the pop-ups, the title menu's settings and the level exits, on small scenes
// made of the game's own canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/interface.h"
#include "content/scenes/scene_parts.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/ui/Base_Manager.h"
#include "game/ui/Conditional_POP_UP.h"
#include "game/ui/Load_Level.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/UI_Manager.h"

namespace {

using content::scenes::buildInterfaceRoot;
using game::UI_Manager;

// A scene with the seven switchable canvases, the wave canvases, both pop-ups and the manager.
void canvasScene() {
  // The camera carries the manager, and the tests find the manager through the camera's tag. It is
  // added before the canvases it switches exist, so the scene is built whole and then run for a
  // frame before a test uses it.
  eng::Object* cam = eng::Object::create("Main Camera");
  cam->setTag(game::Tags::MainCamera);
  cam->addComponent<UI_Manager>();
  // Each tag also serves as the name of its canvas, and the order of this list is the order of the
  // indices that Activate_Canvas takes.
  for (const char* tag : game::Tags::SwitchableCanvases)
    content::scenes::taggedCanvas(tag, tag, 30, nullptr);
  content::scenes::taggedCanvas("During", game::Tags::Canvas_During, 12, nullptr);
  content::scenes::taggedCanvas("AfterWave", game::Tags::Canvas_AfterWave, 20, nullptr);
  buildInterfaceRoot(false, cam);
}

// Runs the canvas manager in a title scene, with a second scene of the same make and an empty
// level to load. Stored settings are cleared before any scene is built, so no test sees what
// another one saved. The engine is declared first because the input and interface references are
// taken from it.
class Canvases : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Input& input = engine.subsystem<eng::Input>();
  eng::UiSystem& ui = engine.subsystem<eng::UiSystem>();
  eng::log::Capture log;
  int loadsOfLevel = 0;

  void SetUp() override {
    eng::Prefs::reset();
    input.setScreenSize(1920, 1080);
    auto& s = engine.scenes();
    s.add("Title", canvasScene);                     // build index 0
    // The level builds nothing and only counts how often it is loaded, so a double load shows up
    // as 2.
    s.add("Level", [this] { ++loadsOfLevel; });     // build index 1
    s.add("Yard", canvasScene);                      // build index 2
    s.loadNow("Title");
    engine.runFrames(1);
  }
  // Looked up on every call, because a scene load replaces the manager along with its scene.
  UI_Manager* manager() const { return game::FindWithTag<UI_Manager>(game::Tags::MainCamera); }
  std::vector<bool> enabled() const {
    std::vector<bool> out;
    // A missing canvas counts as hidden, so the result has one entry for each slot of the
    // manager's list.
    for (auto& c : manager()->canvas) out.push_back(c && c->enabled());
    return out;
  }
  // Presses a button through its place on the screen, as a player would, so the button also has to
  // be laid out and reachable. A failed ASSERT leaves only this helper, and the calling test goes
  // on.
  void tap(eng::Button* b) {
    eng::Vec2 at;
    ASSERT_TRUE(ui.screenCenter(b->object(), at));
    input.tap(at);
    engine.runFrames(3);
  }
};

TEST_F(Canvases, ExactlyTheAskedCanvasIsShownAndAnIndexOutsideTheListHidesThemAll) {
  ASSERT_EQ(manager()->canvas.size(), 7u);
  EXPECT_EQ(enabled(), std::vector<bool>({true, false, false, false, false, false, false})) << "the first frame";
  struct Case {
    int index;
    int shown;
  } cases[] = {{3, 3}, {6, 6}, {0, 0}, {4, 4}, {7, -1}, {-1, -1}};
  // Valid indices are 0 to 6. The step from 4 to 7 checks that a canvas in view is hidden by an
  // index past the end; -1 then checks the other side.
  for (const Case& c : cases) {
    manager()->Activate_Canvas(c.index);
    EXPECT_EQ(manager()->shownCanvas(), c.shown) << "Activate_Canvas(" << c.index << ")";
    int on = 0;
    for (bool b : enabled()) on += b;
    EXPECT_EQ(on, c.shown < 0 ? 0 : 1);
  }
}

TEST_F(Canvases, TheWayBackFromSettingsIsTheMenuInTheMenuSceneAndTheControlsElsewhere) {
  manager()->Activate_Canvas(UI_Manager::Settings);
  manager()->Activate_Settings_Canvas();
  EXPECT_EQ(manager()->shownCanvas(), UI_Manager::MainMenu);
  // Yard is built by the same function as Title, so the scene itself is the only thing that can
  // change the way back.
  engine.scenes().loadNow("Yard");
  engine.runFrames(1);
  manager()->Activate_Canvas(UI_Manager::Settings);
  manager()->Activate_Settings_Canvas();
  EXPECT_EQ(manager()->shownCanvas(), UI_Manager::Controls);
}

TEST_F(Canvases, StartingWithoutWeaponsAsksAndConfirmingLoadsOnceHoweverOftenItWasAsked) {
  game::Conditional_POP_UP* q = game::Conditional_POP_UP::SharedInstance.get();
  ASSERT_NE(q, nullptr);
  // The settings are empty and the scene has no soldier, so no weapon is equipped and the manager
  // asks before it loads.
  manager()->Start_Load(1);
  EXPECT_TRUE(q->canvas->enabled());
  EXPECT_EQ(q->Title->text, "No Weapons Equipped");
  EXPECT_EQ(q->Message->text, "Are you Sure that you would like to Continue?");
  tap(q->btn_2.get());  // cancel
  EXPECT_FALSE(q->canvas->enabled());
  // Asked a second time after a cancel. If the first request were still attached to the confirm
  // button, the count of loads below would be 2.
  manager()->Start_Load(1);
  tap(q->btn_1.get());  // confirm
  EXPECT_FALSE(q->canvas->enabled());
  engine.runFrames(6);
  EXPECT_EQ(loadsOfLevel, 1);
  EXPECT_EQ(eng::activeScene().buildIndex(), 1);
}

TEST_F(Canvases, OnlyTheLoadOfTheWaveLevelTurnsTheDuringWaveCanvasOn) {
  eng::Canvas* during = manager()->Canvas_DuringWave.get();
  ASSERT_NE(during, nullptr);
  EXPECT_FALSE(during->enabled()) << "hidden on the first frame";
  // No frame runs between the two Load calls, so the title scene and this canvas are still there
  // to be read after each of them.
  manager()->Load(2);
  EXPECT_FALSE(during->enabled());
  EXPECT_EQ(manager()->shownCanvas(), UI_Manager::Controls);
  manager()->Load(1);
  EXPECT_TRUE(during->enabled());
}

TEST_F(Canvases, TheWorkshopSaysWhatItCannotDo) {
  game::Pop_UP* pop = game::Pop_UP::SharedInstance.get();
  ASSERT_NE(pop, nullptr);
  manager()->Activate_Workshop();  // no soldier, so no weapon in hand
  EXPECT_TRUE(pop->canvas->enabled());
  EXPECT_EQ(pop->Title->text, "No Weapon Equipped");
  EXPECT_EQ(pop->Message->text, "Please Equip a Weapon first before accessing the Workshop");
  // The workshop counts as activated even though only the message was shown, and it stays so until
  // Disable_Workshop.
  EXPECT_TRUE(manager()->Workshop_isActivated);
  manager()->Disable_Workshop();
  EXPECT_FALSE(manager()->Workshop_isActivated);
}

TEST_F(Canvases, TwoMessagesInOneFrameShowTheSecond) {
  // Both messages go to the one shared pop-up before a frame has run. The second replaces the
  // first and is not queued behind it, so a single tap on OK closes the pop-up.
  game::Pop_UP::Show("First", "one");
  game::Pop_UP::Show("Second", "two");
  engine.runFrames(1);
  game::Pop_UP* pop = game::Pop_UP::SharedInstance.get();
  EXPECT_EQ(pop->Title->text, "Second");
  EXPECT_EQ(pop->Message->text, "two");
  eng::Object* ok = pop->object()->findChild("Panel/OK_Button");
  ASSERT_NE(ok, nullptr);
  tap(ok->getComponent<eng::Button>());
  EXPECT_FALSE(pop->canvas->enabled());
}

// ---- the title menu's enemies setting ----

struct MenuCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  int stored;  // 99: absent
  int shown;
};

// Runs the title menu once for each stored count, absent and invalid ones included, and expects
// slider, text and stored value to agree.
class EnemiesSetting : public ::testing::TestWithParam<MenuCase> {};

TEST_P(EnemiesSetting, TheSliderShowsTheStoredCountAndABadOneBecomesTen) {
  const MenuCase& c = GetParam();
  eng::Prefs::reset();
  // The marker 99 leaves the key unset, which is a different case from a stored 0. The value is
  // written before the menu exists, so the menu finds it when it starts.
  if (c.stored != 99) eng::Prefs::SetInt(game::PrefKeys::AllowedNumberofEnemy, c.stored);
  eng::Engine engine;
  game::MainMenu* menu = nullptr;
  {
    // The block ends before the engine runs, and by then the menu has been given both its slider
    // and its text.
    eng::BuildScope batch;
    eng::Canvas* canvas = eng::ui::makeCanvas("Menu");
    menu = canvas->object()->addComponent<game::MainMenu>();
    // The slider runs from 1 to 30, so the stored values 0 and -3 lie outside what a player could
    // choose.
    menu->NumberOfEnemies_Slidebar = eng::ui::makeSlider("Slider", canvas->object(), eng::Anchor::Center, {0, 0},
                                                         {600, 60}, 1, 30, false);
    menu->NumberOfEnemies_Text = eng::ui::makeText("Value", canvas->object(), eng::Anchor::Top, {0, 0}, {200, 60}, "");
  }
  engine.runUntil(0.1);
  EXPECT_EQ(menu->NumberOfEnemies_Slidebar->value(), c.shown);
  EXPECT_EQ(menu->NumberOfEnemies_Text->text, std::to_string(c.shown));
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::AllowedNumberofEnemy), c.shown);
  EXPECT_TRUE(menu->NumberOfEnemies_Slidebar->wholeNumbers());
  // Dragged to 17.4: whole numbers only, shown and stored at the next physics step.
  menu->NumberOfEnemies_Slidebar->setValue(17.4f);
  // Run by time and not by a single frame, so that a physics step falls within it.
  engine.runUntil(engine.time().time + 0.05);
  EXPECT_EQ(menu->NumberOfEnemies_Text->text, "17");
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::AllowedNumberofEnemy), 17);
}

// Zero and negative counts are treated like an absent one and become 10, while a valid 12 is kept.
// The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Stored, EnemiesSetting,
                         ::testing::Values(MenuCase{"Absent", 99, 10}, MenuCase{"Zero", 0, 10},
                                           MenuCase{"Negative", -3, 10}, MenuCase{"Kept", 12, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BaseSetUp, ABadEnemiesSettingBecomesTenWhenTheBaseStarts) {
  eng::Prefs::reset();
  eng::Prefs::SetInt(game::PrefKeys::AllowedNumberofEnemy, -3);
  eng::Engine engine;
  // There is no menu in this scene: the base corrects the stored count by itself.
  eng::Object::create("Base_Manager")->addComponent<game::Base_Manager>();
  engine.runFrames(1);
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::AllowedNumberofEnemy), 10);
}

// ---- level exits ----

// The soldier arrives at the spawn point; shoved into the exit he stays, and walking out through it
// he leaves with his balances stored.
TEST(LevelExit, TheArrivingSoldierStandsAtTheSpawnAndWalkingInStoresTheBalancesAndLeaves) {
  eng::Prefs::reset();
  eng::Engine engine;
  eng::log::Capture log;
  game::Dollars_Handler* dollars = nullptr;
  eng::Object* soldier = nullptr;
  engine.scenes().add("Road", [&] {
    soldier = eng::Object::create("Player");
    soldier->setTag(game::Tags::Player);
    // The scene has no floor, so gravity is off to keep the soldier at the height of the exit.
    soldier->addComponent<eng::Rigidbody2D>()->setGravityScale(0);
    soldier->addComponent<eng::BoxCollider2D>(eng::Vec2(0.5f, 1.8f));
    // The soldier outlives the change to Home, so this pointer stays usable. The Dollars_Handler
    // is not kept and goes with Road, so it must not be read after the last case.
    soldier->keepAcrossLoads();
    eng::Object* spawn = eng::Object::create("Spawn");
    spawn->setTag(game::Tags::Player_Spawnpoint);
    spawn->transform().setPosition(eng::Vec3(-6, 1, 0));
    eng::Object* m = eng::Object::create("Enemy Manager");
    m->setTag(game::Tags::Enemy_Manager);
    dollars = m->addComponent<game::Dollars_Handler>();
    eng::Object* exit = eng::Object::create("Exit");
    exit->transform().setPosition(eng::Vec3(4, 1, 0));
    exit->addComponent<eng::BoxCollider2D>(eng::Vec2(1, 4))->setTrigger(true);
    exit->addComponent<game::Load_Level>()->What_Level_to_Load = "Home";
  });
  engine.scenes().add("Home", [] {});
  engine.scenes().loadNow("Road");
  // The position is checked before any frame has run: the load itself puts the kept soldier at the
  // spawn point.
  EXPECT_FLOAT_EQ(soldier->transform().position().x, -6);
  engine.runFrames(2);
  // Set after the first frames, so that nothing done at start-up can overwrite these balances.
  dollars->Dollars = 777;
  dollars->Samples = 5;
  auto& input = engine.subsystem<eng::Input>();
  struct Case {
    float walk;
    const char* scene;
  };
  // Carried in with no walk, or walking back into the level: he stays. Walking out: he leaves.
  for (Case c : {Case{0, "Road"}, Case{-1, "Road"}, Case{0.05f, "Road"}, Case{1, "Home"}}) {
    // The walk axis is forced to a fixed value. The exit lies to the right of the spawn, so a
    // positive walk leads out, while 0.05 is too slight to count as walking.
    input.overrideAxis("Horizontal", c.walk);
    // Every case puts the soldier back in the middle of the exit, so the walk is the only
    // difference. The case that leaves has to come last, because it unloads Road.
    soldier->transform().setPosition(eng::Vec3(4, 1, 0));
    engine.runUntil(engine.time().time + 0.5);
    EXPECT_EQ(eng::activeScene().name(), c.scene) << "walk " << c.walk;
  }
  // The handler went with its scene, so the balances are read from the stored settings, which is
  // where the next level would find them.
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Dollars), 777);
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Samples), 5);
}

}  // namespace
