// The game's three scenes played through: the soldier kept from the base into the wave level with
// everything his components looked up still there, weapons that fire where they should, death and
// the restart from what was stored, the resupply through the level exit, and each scene started on
// its own.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/ui/image.h"
#include "flow_fixture.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/Android_Controls.h"
#include "game/player/Game_Settings.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Player_Health.h"
#include "game/ui/UI_Manager.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/PlayerShoot.h"

namespace flowtest {
namespace {

using game::Tags::Android_Controls;

// Every reference the soldier's components took once and go on using. Each must point at
// something alive, and the scene-bound ones at this scene's own camera and follow camera.
void expectLive(eng::Object* soldier, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_NE(soldier, nullptr);
  eng::Camera* camera = game::FindWithTag<eng::Camera>(game::Tags::MainCamera);
  eng::FollowCamera* follow = game::FindWithTag<eng::FollowCamera>(game::Tags::Follow_Camera);
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(follow, nullptr);

  auto* movement = soldier->getComponent<game::PlayerMovement>();
  EXPECT_EQ(movement->mainCam.get(), camera);
  EXPECT_TRUE(movement->Touchfield);
  EXPECT_TRUE(movement->m_Rigidbody2D);

  auto* input = soldier->getComponent<game::PlayerInput>();
  EXPECT_EQ(game::PlayerInput::SharedInstance.get(), input);
  for (bool live : {bool(input->Android_controls), bool(input->Aim_Stick), bool(input->Aim_Treshold),
                    bool(input->m_pickup), bool(input->c_movement), bool(input->c_inventory), bool(input->anim)})
    EXPECT_TRUE(live) << "PlayerInput";

  auto* slots = soldier->getComponent<game::PickupManager>();
  EXPECT_TRUE(slots->Android_controls);
  EXPECT_TRUE(slots->hand && slots->BackPack && slots->dropPoint);
  ASSERT_EQ(slots->KeyCode_Sprites.size(), 2u);
  for (auto& i : slots->KeyCode_Sprites) EXPECT_TRUE(i) << "slot icon";
  for (auto& b : slots->Weapon_Buttons) EXPECT_TRUE(b) << "slot button";

  auto* health = soldier->getComponent<game::Player_Health>();
  EXPECT_TRUE(health->Status_Vignette) << "the hurt flash";
  EXPECT_TRUE(health->Status_VA);
  EXPECT_TRUE(health->healthBar_WorldSpace);

  for (game::PlayerShoot* shoot : soldier->getComponentsInChildren<game::PlayerShoot>(true)) {
    SCOPED_TRACE(shoot->object()->name);
    EXPECT_EQ(shoot->Follow_Camera.get(), follow);
    EXPECT_TRUE(shoot->SR) << "the sound object";
    EXPECT_TRUE(shoot->MH) << "the magazine holder";
    EXPECT_TRUE(shoot->Android_controls);
    EXPECT_EQ(shoot->Player.get(), soldier);
  }
  game::Magazine_Holder* holder = game::Magazine_Holder::SharedInstance.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->object()->keptAcrossLoads());
  EXPECT_TRUE(holder->MagUI_Holder);
  auto* controls = game::FindWithTag<game::Android_Controls>(Android_Controls);
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->Player.get(), soldier);
  ASSERT_TRUE(game::Game_Settings::SharedInstance);
  EXPECT_TRUE(game::Game_Settings::SharedInstance->canvas);
}

class Flow : public Game {
 protected:
  eng::Object* soldier() const { return game::FindWithTag(game::Tags::Player); }
  game::PickupManager* slots() const { return soldier()->getComponent<game::PickupManager>(); }
  game::PlayerShoot* inHand() const {
    eng::Object* w = slots()->currentWeapon.get();
    return w ? w->getComponent<game::PlayerShoot>() : nullptr;
  }
  // Holds the aim stick past its ring for a while (the stick scheme fires) and says how many
  // rounds left the weapon in hand.
  int fire(double seconds) {
    game::PlayerShoot* s = inHand();
    if (!s) return -1;
    const int before = s->CurrentAmmo;
    input.overrideAxis("Horizontal_Aim", 1);
    input.overrideAxis("Vertical_Aim", 0.05f);
    run(seconds);
    input.clearOverride("Horizontal_Aim");
    input.clearOverride("Vertical_Aim");
    run(0.2);
    return before - s->CurrentAmmo;
  }
};

TEST_F(Flow, TheKeptSoldierKeepsLiveReferencesFromBaseToWaveLevelToDeathAndBackToBase) {
  chooseSticks();
  start("Base_v1");
  run(3);
  eng::Object* first = soldier();
  expectLive(first, "the base");

  // A rifle made while the base runs, handed to the slots as the locker or the shop would.
  eng::Object* rifle = eng::Templates::instantiate("AKM");
  ASSERT_NE(rifle, nullptr);
  slots()->ChooseWeapon(rifle);
  run(1.5);
  ASSERT_EQ(slots()->currentWeapon.get(), rifle);
  EXPECT_EQ(fire(0.6), 0) << "a weapon made in the base does not fire there";

  game::UI_Manager* manager = game::FindWithTag<game::UI_Manager>(game::Tags::MainCamera);
  manager->Start_Load(1);
  ASSERT_TRUE(runUntilScene("Wave_Level"));
  run(1.5);
  EXPECT_EQ(soldier(), first) << "the soldier came along";
  int copies = 0, active = 0;
  for (auto& o : engine.objects())
    if (o->isAlive() && o->name == "Player" && !o->parent()) {
      ++copies;
      active += o->activeSelf();
    }
  EXPECT_EQ(copies, 2) << "the wave level's own soldier is there, switched off";
  EXPECT_EQ(active, 1);
  expectLive(first, "the wave level");
  EXPECT_TRUE(shown(Android_Controls));
  EXPECT_TRUE(shown(game::Tags::Canvas_During));
  EXPECT_GT(fire(0.6), 0) << "the rifle carried from the base fires in the wave level";

  // Death: the death screen, then the retry.
  auto* dollars = game::FindWithTag<game::Dollars_Handler>(game::Tags::Enemy_Manager);
  dollars->Dollars = 4321;
  // Zombie hands on him, frame after frame, until his health is gone.
  auto* health = first->getComponent<game::Player_Health>();
  ASSERT_TRUE(runUntil(
      [&] {
        health->Damage(1000, 0);
        return shown(game::Tags::Death_UI);
      },
      5));
  run(2);
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Dollars), 4321) << "stored while he lies dead";
  eng::Ref<eng::Object> gone = first;
  tap(under(game::Tags::Death_UI, "Retry_Button"));
  ASSERT_TRUE(runUntilScene("Base_v1"));
  run(3);
  EXPECT_FALSE(gone) << "the restart destroys the kept soldier";
  eng::Object* fresh = soldier();
  ASSERT_NE(fresh, nullptr);
  expectLive(fresh, "the base again");
  // Back from the store: the rifle in slot 1, in hand, and the Dollars.
  ASSERT_EQ(slots()->weapons.size(), 1u);
  EXPECT_EQ(slots()->weapons[0]->name, "AKM");
  EXPECT_NE(inHand(), nullptr);
  EXPECT_EQ(game::FindWithTag<game::Dollars_Handler>(game::Tags::Enemy_Manager)->Dollars, 4321);
  EXPECT_EQ(fire(0.6), 0) << "a rifle restored in a fresh base does not fire there";
  EXPECT_EQ(log.countErrors(), 0);
}

TEST_F(Flow, WalkingBackToTheBaseThroughTheExitResupplies) {
  chooseSticks();
  start("Wave_Level");
  run(2);
  EXPECT_TRUE(shown(Android_Controls)) << "started on its own, the wave level opens on the controls";
  EXPECT_TRUE(shown(game::Tags::Canvas_During));
  slots()->ChooseWeapon(eng::Templates::instantiate("AKM"));
  run(1.5);
  ASSERT_NE(inHand(), nullptr);
  auto* inventory = soldier()->getComponent<game::PlayerInventory>();
  game::Magazine_Holder* holder = game::Magazine_Holder::SharedInstance.get();
  ASSERT_NE(holder, nullptr);
  const size_t full = holder->PM.size();
  ASSERT_GT(full, 0u);
  // Every spare magazine spent.
  inventory->CurrentPrimaryMags = 0;
  holder->PM.clear();
  holder->PM_Count = 0;

  // Walked out through the barricade: put next to it, he walks the last steps himself.
  soldier()->transform().setPosition(eng::Vec3(-17.5f, 1, 0));
  input.overrideAxis("Horizontal", -1);
  ASSERT_TRUE(runUntilScene("Base_v1", 3));
  input.clearOverride("Horizontal");
  run(2);
  EXPECT_EQ(inventory->CurrentPrimaryMags, inventory->MaxMags);
  EXPECT_EQ(holder->PM.size(), full) << "the base refilled the magazine holder";
  EXPECT_NE(inHand(), nullptr) << "slot 1 in hand";
  expectLive(soldier(), "back in the base");
}

struct SceneCase {
  const char* scene;
  const char* home;  // the tag of the canvas the scene opens on
};

class EachScene : public Game, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(EachScene, StartsOnItsOwnAsksForTheControlsOnceAndOpensOnItsHome) {
  start(GetParam().scene);
  run(1);
  EXPECT_TRUE(shown(game::Tags::Settings)) << "a fresh store asks how to aim and shoot";
  tap(under(game::Tags::Settings, "Scheme_0_Button"));
  tap(under(game::Tags::Settings, "Done_Button"));
  EXPECT_FALSE(shown(game::Tags::Settings));
  EXPECT_EQ(eng::Prefs::GetInt(game::PrefKeys::Control_Scheme), 0);
  run(1);
  EXPECT_TRUE(shown(GetParam().home));
  EXPECT_EQ(log.countErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Game, EachScene,
                         ::testing::Values(SceneCase{"Menu", game::Tags::Canvas_MainMenu},
                                           SceneCase{"Base_v1", game::Tags::Canvas_MainMenu},
                                           SceneCase{"Wave_Level", game::Tags::Android_Controls}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(Flow, TheTitleMenuStartsTheGameInTheBase) {
  chooseSticks();
  start("Menu");
  run(1);
  tap(under(game::Tags::Canvas_MainMenu, "Start_Button"));
  ASSERT_TRUE(runUntilScene("Base_v1", 2));
  run(1);
  EXPECT_TRUE(shown(game::Tags::Canvas_MainMenu)) << "the base menu";
  // Walking the base opens the controls; the base menu button brings the menu back.
  tap(under(game::Tags::Canvas_MainMenu, "Explore_Button"));
  EXPECT_TRUE(shown(Android_Controls));
  EXPECT_FALSE(shown(game::Tags::Canvas_MainMenu));
  tap(engine.findByName("Menu_Button"));
  EXPECT_TRUE(shown(game::Tags::Canvas_MainMenu));
}

}  // namespace
}  // namespace flowtest
