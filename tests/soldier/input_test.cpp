// The soldier's controls frame by frame: the trigger of each scheme, the reload lock, the reload
// button, grenades, the kick timer and layer, the knife of an unarmed soldier and the pinned value.
#include <vector>

#include "soldier_fixture.h"

namespace soldiertest {
namespace {

class Controls : public SoldierScene {
 protected:
  // Runs 0.3 s after the choice before reading held(), which may give null, so a test checks the
  // result before using it.
  game::PlayerShoot* arm(const char* weapon) {
    slots->ChooseWeapon(eng::Templates::instantiate(weapon));
    run(0.3);
    return held();
  }
  // A finger held on the world, away from every control.
  void touchWorld(bool down) {
    // Press and release use the same finger, 5, so that the second call ends the touch the first
    // one began.
    const eng::Vec2 at(960, 360);
    if (down)
      input.pointerDown(5, at);
    else
      input.pointerUp(5, at);
  }
  float kickWeight() { return soldier->getComponent<eng::Animator>()->getLayerWeight(game::PlayerInput::kKickLayer); }
};

// One state of the inputs and whether it must cost ammunition within 12 frames.
struct TriggerRow {
  const char* what;
  int scheme;
  float stick;  // aim stick pushed to the right by this much of its reach
  bool touching, safety, fireButton;
  bool fires;
};

// Besides working a scheme's own trigger, rows push one that belongs to another scheme: a full
// stick in scheme 2, or in scheme 1 without a touch, must fire nothing.
const TriggerRow kTriggerTable[] = {
    {"stick past the marker", 0, 1.0f, false, false, false, true},
    {"stick inside the marker", 0, 0.5f, false, false, false, false},
    {"the fire button does nothing in the stick scheme", 0, 0, false, false, true, false},
    {"touch with the safety switched to fire", 1, 0, true, true, false, true},
    {"touch with the safety on: aims only", 1, 0, true, false, false, false},
    {"no touch", 1, 1.0f, false, true, false, false},
    {"fire button held", 2, 0, false, false, true, true},
    {"stick past the marker without the button", 2, 1.0f, false, false, false, false},
};

TEST_F(Controls, EachSchemeFiresOnItsOwnTrigger) {
  start(0);
  game::PlayerShoot* gun = arm("AKM");
  ASSERT_NE(gun, nullptr);
  for (const TriggerRow& row : kTriggerTable) {
    SCOPED_TRACE(row.what);
    settings->Set_Control_Scheme(row.scheme);
    // All rows share one gun, so each starts from a full magazine; a count below MaxAmmo then
    // means a round left in this row.
    gun->CurrentAmmo = gun->MaxAmmo;
    aim(row.stick, 0);
    // Safety_On is the state that lets a touch fire, as the row "safety switched to fire" shows;
    // Safety_Off only aims.
    row.safety ? controls->Safety_On() : controls->Safety_Off();
    if (row.fireButton) controls->Shoot_buttonDown();
    if (row.touching) touchWorld(true);
    frames(12);
    EXPECT_EQ(gun->CurrentAmmo < gun->MaxAmmo, row.fires) << gun->CurrentAmmo << " rounds left";
    if (row.touching) touchWorld(false);
    controls->Shoot_buttonUp();
    aim(0, 0);
    frames(2);
    EXPECT_FALSE(gun->isShooting) << "letting go releases the trigger";
  }
}

// The knob exactly on the marker's distance fires (the release only happens inside it).
TEST_F(Controls, TheStickExactlyAtTheThresholdFires) {
  start(0);
  game::PlayerShoot* gun = arm("AKM");
  ASSERT_NE(gun, nullptr);
  aim(0.7f, 0);
  frames(2);
  // The distance is read back from the game instead of worked out from 0.7, so that the threshold
  // can equal it to the last bit.
  const float measured = pin->Stick_dist;
  ASSERT_GT(measured, 0);
  pin->Stick_Shoot_Threshold = measured;
  // The trigger starts out held, so the frame at equality shows that it is not released there;
  // 0.01 more puts the knob inside the threshold and releases it without another round.
  gun->isShooting = true;
  const int before = gun->CurrentAmmo;
  frames(1);
  EXPECT_EQ(gun->CurrentAmmo, before - 1);
  pin->Stick_Shoot_Threshold = measured + 0.01f;
  frames(1);
  EXPECT_FALSE(gun->isShooting);
  EXPECT_EQ(gun->CurrentAmmo, before - 1);
}

TEST_F(Controls, AReloadUnderWayHoldsTheRestOfTheFrameBack) {
  start(0);
  game::PlayerShoot* gun = arm("AKM");
  ASSERT_NE(gun, nullptr);
  gun->CurrentAmmo = 10;
  controls->Reload_buttonDown();
  frames(1);
  controls->Reload_buttonUp();
  ASSERT_TRUE(gun->isReloading);
  // An unlocked frame takes 0.01 off this value, so five of them would leave 0.45; finding 0.5
  // shows that the update stopped before that step.
  pin->enemyClose_time = 0.5f;
  aim(1, 0);
  frames(5);
  EXPECT_EQ(gun->CurrentAmmo, 10) << "no round while reloading";
  EXPECT_FLOAT_EQ(pin->enemyClose_time, 0.5f) << "nor the pinned update";
  EXPECT_TRUE(gun->isReloading) << "a magazine reload is not cut short by the trigger";
}

TEST_F(Controls, FiringCutsTheRoundByRoundReloadOfAPumpGunShort) {
  start(0);
  game::PlayerShoot* gun = arm("M870");
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(gun->firemode, 3);
  gun->CurrentAmmo = 2;
  inventory->CurrentBoltActionNShotgunMags = 10;
  // The reload is set by hand, so the test begins in the middle of one. The first frame, with no
  // trigger, must leave it running; only the pushed stick may end it and make the gun loadable
  // again.
  gun->isReloading = true;
  gun->isLoadable = false;
  frames(1);
  EXPECT_TRUE(gun->isReloading) << "the trigger is not held yet";
  aim(1, 0);
  frames(1);
  EXPECT_FALSE(gun->isReloading);
  EXPECT_TRUE(gun->isLoadable);
}

struct ReloadRow {
  const char* weapon;
  int ammo;
  int primaryMags, secondaryMags, rounds;
  bool starts;
};

// A refusing row that is not full holds spares of the other kinds only, so a reload drawing on the
// wrong count would show. The full AKM has spares of all three, which leaves the full magazine as
// the reason.
const ReloadRow kReloadTable[] = {
    {"AKM", 10, 3, 0, 0, true},
    {"AKM", 10, 0, 5, 10, false},  // rifle magazines are the primary count
    {"AKM", 30, 3, 3, 3, false},   // full
    {"G17", 5, 0, 1, 0, true},
    {"G17", 5, 4, 0, 4, false},
    {"M870", 2, 0, 0, 4, true},
    {"M870", 2, 4, 4, 0, false},
};

TEST_F(Controls, TheReloadButtonNeedsASpareOfTheWeaponsKind) {
  start(0);
  for (const ReloadRow& row : kReloadTable) {
    SCOPED_TRACE(std::string(row.weapon) + " with " + std::to_string(row.ammo));
    // Weapons, list and current weapon all go, so that each row arms a soldier with empty slots
    // and held() cannot return the previous row's gun.
    for (auto& w : slots->weapons) eng::destroy(w.get());
    slots->weapons.clear();
    slots->currentWeapon.reset();
    frames(1);
    game::PlayerShoot* gun = arm(row.weapon);
    ASSERT_NE(gun, nullptr);
    gun->CurrentAmmo = row.ammo;
    inventory->CurrentPrimaryMags = row.primaryMags;
    inventory->CurrentSecondaryMags = row.secondaryMags;
    inventory->CurrentBoltActionNShotgunMags = row.rounds;
    controls->Reload_buttonDown();
    frames(1);
    controls->Reload_buttonUp();
    EXPECT_EQ(gun->isReloading, row.starts);
    run(2);
  }
}

TEST_F(Controls, HoldingGrenadeThrowsAboutEveryHundredFramesWhileGrenadesLast) {
  content::weapons::buildGrenadePool();
  start(0);
  inventory->Current_Grenades = 3;
  controls->Grenade_buttonDown();
  std::vector<int> throws;
  int last = 3;
  // Throws fall near frames 100, 200 and 300, so 450 frames leave time for a fourth near 400 if an
  // empty count did not stop it.
  for (int f = 0; f < 450; ++f) {
    frames(1);
    if (inventory->Current_Grenades != last) throws.push_back(f);
    last = inventory->Current_Grenades;
  }
  ASSERT_EQ(throws.size(), 3u);
  EXPECT_NEAR(throws[0], 100, 2) << "the first throw of a scene waits too";
  EXPECT_NEAR(throws[1] - throws[0], 100, 2);
  EXPECT_NEAR(throws[2] - throws[1], 100, 2);
  EXPECT_EQ(inventory->Current_Grenades, 0);
  EXPECT_EQ(pin->grenande_count, 0);
}

TEST_F(Controls, HoldingKickKicksEveryOneAndATenthSecondsTappingSooner) {
  start(0);
  controls->kick_buttonDown();
  std::vector<double> kicks;
  bool was = false;
  const double t0 = engine.time().time;
  // Only the change from not kicking to kicking is counted, since the flag can stay up for several
  // frames. With 1.1 s between kicks, 2.5 s holds three, at about 0, 1.1 and 2.2 s.
  while (engine.time().time - t0 < 2.5) {
    frames(1);
    if (controls->kick && !was) kicks.push_back(engine.time().time - t0);
    was = controls->kick;
  }
  ASSERT_EQ(kicks.size(), 3u);
  EXPECT_NEAR(kicks[1] - kicks[0], 1.1, 0.05);
  EXPECT_NEAR(kicks[2] - kicks[1], 1.1, 0.05);
  controls->kick_buttonUp();
  EXPECT_FALSE(controls->kick);
  // The tap comes at about 2.7 s, while a held button would not kick again until about 3.3 s.
  run(0.2);
  // A tap during the rest kicks at once.
  controls->kick_buttonDown();
  frames(1);
  EXPECT_TRUE(controls->kick);
}

TEST_F(Controls, TheKickLayerRisesByThreeTenthsAndFallsByATenthPerFrame) {
  start(0);
  controls->kick = true;
  // The weight is not clamped to 1: the step from 0.9 lands on 1.2, and there it stays.
  const float up[] = {0.3f, 0.6f, 0.9f, 1.2f, 1.2f};
  for (float w : up) {
    frames(1);
    EXPECT_NEAR(kickWeight(), w, 1e-5f);
    controls->kick = true;  // the timer would end it; hold it here
  }
  // Both flags are cleared, as a button still held could start another kick while the weight
  // falls.
  controls->kick = false;
  controls->kick_button_bool = false;
  frames(1);
  EXPECT_NEAR(kickWeight(), 1.1f, 1e-5f);
  // From 1.1 the weight needs 11 frames to reach 0; the twelfth checks that it does not go below.
  frames(12);
  EXPECT_NEAR(kickWeight(), 0, 1e-5f);
}

TEST_F(Controls, AnUnarmedSoldierStrikesWithTheKnifeOnAnyTrigger) {
  start(1);
  auto* knife = soldier->findChild("body/Aim/Hand/Knife")->getComponent<eng::Collider>();
  frames(1);
  EXPECT_TRUE(knife->enabled()) << "the knife is out while no weapon is held";
  touchWorld(true);
  frames(1);
  EXPECT_TRUE(pin->isMeleeing) << "a touch strikes even with the safety on";
  // The melee layer is at full weight after a single frame, unlike the kick layer, which climbs in
  // steps.
  EXPECT_NEAR(soldier->getComponent<eng::Animator>()->getLayerWeight(game::PlayerInput::kMeleeLayer), 1, 1e-6f);
  touchWorld(false);
  frames(1);
  EXPECT_FALSE(pin->isMeleeing);
  arm("AKM");
  EXPECT_FALSE(knife->enabled());
}

TEST_F(Controls, BeingPinnedWearsOffByAHundredthPerFrame) {
  start(0);
  // Ten frames at 0.01 each bring 0.5 down to 0.4, and the animator's "Pinned" parameter must
  // carry the same value.
  pin->enemyClose_time = 0.5f;
  frames(10);
  EXPECT_NEAR(pin->enemyClose_time, 0.4f, 1e-4f);
  EXPECT_NEAR(soldier->getComponent<eng::Animator>()->getFloat("Pinned"), 0.4f, 1e-4f);
}

}  // namespace
}  // namespace soldiertest
