// Shot effects: wounds that ride on limbs, casings thrown back and up by the soldier's facing and
// clinking on the ground, the sound cycles, the hit marker and the turn of a hit burst.
#include <gtest/gtest.h>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "game/weapons/CasingRandomForce.h"
#include "game/weapons/Hit_Effects_ObjectPooler.h"
#include "game/weapons/Object_Pooler_Medium_Caliber.h"
#include "game/weapons/Object_Pooling_2.h"
#include "game/weapons/Sound_Casing.h"
#include "game/weapons/Sound_Ricochet.h"
#include "weapon_fixture.h"

namespace wtest {
namespace {

// Every test gets a fresh scene that has already run one frame, with the soldier driven by the
// test's own calls.
class Effects : public WeaponScene {
 protected:
  void SetUp() override {
    WeaponScene::SetUp();
    buildScene();
    driveByHand();
    frames(1);
  }
  // Gives the first active object in pool order, or null when none is out. It cannot tell two
  // active ones apart, so a test that loops over cases must let the earlier effect go back before
  // it asks again.
  template <class Pool>
  eng::Object* inUse() {
    for (auto& r : Pool::SharedInstance->pooledObjects)
      if (r && r->activeSelf()) return r.get();
    return nullptr;
  }
  void face(bool right) {
    auto* m = soldier->getComponent<game::PlayerMovement>();
    // Flip runs only when the facing differs, since a second one would turn the soldier back. The
    // flag is written after it, so it ends as asked whatever Flip leaves in it.
    if (m->direction != right) {
      m->Flip();
      m->direction = right;
    }
  }
};

// The wound lands 0.05 right of and 0.2 above the zombie's position of (3, 1). Once the zombie is
// moved to (6, 2) it must be at (6.05, 2.2), which holds only if it follows the limb.
TEST_F(Effects, AWoundRidesOnTheLimbItStruckAndGoesAfterFiveSeconds) {
  game::Zombie_Health* zombie = limbAt({3, 1});
  eng::Object* limb = zombie->object()->findChild("torso");
  frames(1);
  pickup->DestructionFX({3.05f, 1.2f}, &limb->transform());
  eng::Object* wound = inUse<game::Object_Pooling_2>();
  ASSERT_NE(wound, nullptr);
  EXPECT_NEAR(wound->transform().position().x, 3.05f, 1e-4f);
  zombie->object()->transform().setPosition(eng::Vec3(6, 2, 0));
  frames(1);
  EXPECT_NEAR(wound->transform().position().x, 6.05f, 1e-4f);
  EXPECT_NEAR(wound->transform().position().y, 2.2f, 1e-4f);
  // The two runs stop on either side of the five seconds: still there at about 4.8, gone by about
  // 5.1.
  run(4.8);
  EXPECT_TRUE(wound->activeSelf());
  run(0.3);
  EXPECT_FALSE(wound->activeSelf());
}

TEST_F(Effects, ACasingLeavesBackwardsAndUpForTheWayTheSoldierFaces) {
  struct Case {
    const char* name;
    bool right;
    // The expected direction along x, opposite to the facing. Multiplying the speed by it lets one
    // check serve both cases: facing right, a speed of -2 becomes 2 and passes.
    float sign;
  };
  for (const Case& c : {Case{"facing right", true, -1}, Case{"facing left", false, 1}}) {
    SCOPED_TRACE(c.name);
    face(c.right);
    eng::Object* casing = game::Object_Pooler_Medium_Caliber::SharedInstance->GetPooledObject();
    ASSERT_NE(casing, nullptr);
    // Only the push of the placement: no random kick on top.
    casing->getComponent<game::CasingRandomForce>()->setEnabled(false);
    pickup->Casing(casing, {0, 3}, eng::Vec3(1));
    EXPECT_TRUE(casing->activeSelf());
    const float z = casing->transform().angle();
    EXPECT_TRUE(z >= -120 && z <= -70) << z;
    // The speed is read straight after this step, before gravity has had time to turn the climb
    // into a fall.
    engine.frame(0.02);  // one physics step
    const eng::Vec2 v = casing->getComponent<eng::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x * c.sign, 1.0f);
    EXPECT_GT(v.y, 1.0f);
    run(3.6);
    EXPECT_FALSE(casing->activeSelf()) << "back in its pool after 3.5 s";
  }
}

// The index moves on before a clip is chosen, so from 0 the first clip played is number 1, and the
// third call wraps round to 0. The two sounds are stepped side by side and must agree.
TEST_F(Effects, SoundsCycleThroughTheirClipsStartingWithTheSecond) {
  auto* casing = game::FindWithTag<game::Sound_Casing>(game::Tags::Audio_Handler);
  auto* ricochet = game::Sound_Ricochet::SharedInstance.get();
  ASSERT_NE(casing, nullptr);
  ASSERT_NE(ricochet, nullptr);
  // The expected order below holds only for three clips, so any other count ends the test here.
  ASSERT_EQ(casing->CasingSFX.size(), 3u);
  ASSERT_EQ(ricochet->RicochetSFX.size(), 3u);
  const int order[] = {1, 2, 0, 1};
  for (int expected : order) {
    casing->SoundEffect_Casing();
    ricochet->SoundEffect_Ricochet();
    EXPECT_EQ(casing->CasingClip, casing->CasingSFX[static_cast<size_t>(expected)]);
    EXPECT_EQ(ricochet->RicochetClip, ricochet->RicochetSFX[static_cast<size_t>(expected)]);
  }
  // With no clips a call plays nothing and breaks nothing.
  casing->CasingSFX.clear();
  // There is no expectation after this call; getting through it without a crash is the test.
  casing->SoundEffect_Casing();
}

TEST_F(Effects, ACasingClinksWhenItLandsOnTheGroundAndNotOnOtherThings) {
  auto* sound = game::FindWithTag<game::Sound_Casing>(game::Tags::Audio_Handler);
  struct Case {
    const char* name;
    const char* groundTag;
    bool clinks;
  };
  for (const Case& c : {Case{"platform", game::Tags::Platform, true}, Case{"untagged", "Untagged", false}}) {
    SCOPED_TRACE(c.name);
    ground->setTag(c.groundTag);
    // Back to the start for each case. A clink moves the index on, so a value above 0 shows that
    // one was played without listening to the audio.
    sound->index = 0;
    pickup->medium_SpentCasing({4, 1.5f}, eng::Vec3(1));
    run(1.5);
    EXPECT_EQ(sound->index > 0, c.clinks);
    // Brings the case to 4 seconds, past the 3.5 a casing stays out, so the next case does not
    // begin with this one still on the ground.
    run(2.5);
  }
}

TEST_F(Effects, TheHitMarkerShowsForATenthOfASecondWhereThereIsOne) {
  // The marker is a child of the indicator transform: the parent is moved to the hit, and the
  // child is switched on and off.
  eng::Object* marker = pickup->indicator_transform->child(0)->object();
  pickup->Hit_Indication({5, 2});
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_NEAR(pickup->indicator_transform->position().x, 5, 1e-4f);
  run(0.05);
  EXPECT_TRUE(marker->activeSelf());
  run(0.1);
  EXPECT_FALSE(marker->activeSelf());
  // A scene with no marker shows nothing.
  pickup->Hit_Indicator.reset();
  // Only the pickup's reference was dropped. The marker object is still there, so it can be
  // checked that the call left it off.
  pickup->Hit_Indication({7, 2});
  EXPECT_FALSE(marker->activeSelf());
}

// Both cases pass the same points, so the difference in the turn comes from the soldier's facing
// alone.
TEST_F(Effects, AHitBurstIsTurnedByWhereTheRoundCameFrom) {
  struct Case {
    const char* name;
    bool right;
    float x;  // the burst's turn about x, degrees
  };
  for (const Case& c : {Case{"facing right", true, 4}, Case{"facing left", false, 180}}) {
    SCOPED_TRACE(c.name);
    face(c.right);
    pickup->Hit_Effect_Particle({5, 1.5f}, {1, 1});
    eng::Object* fx = inUse<game::Hit_Effects_ObjectPooler>();
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->transform().position().x, 5, 1e-4f);
    // Turned by the Euler angles (x, the point's y, 0), as an object set to them is.
    eng::Object* probeTurn = eng::Object::create("Turn");
    probeTurn->transform().setEulerAngles(eng::Vec3(c.x, 1.5f, 0));
    // Directions are compared and not angles, because one rotation can be written as several sets
    // of Euler angles.
    const eng::Vec3 along = fx->transform().transformDirection(eng::Vec3(0, 0, 1));
    const eng::Vec3 expected = probeTurn->transform().transformDirection(eng::Vec3(0, 0, 1));
    EXPECT_NEAR(glm::length(along - expected), 0.0f, 1e-4f);
    eng::destroy(probeTurn);
    EXPECT_TRUE(fx->getComponent<eng::ParticleSystem>()->isPlaying());
    // Long enough for the burst to go back to its pool, so that inUse finds the new one in the
    // next case.
    run(4.1);
    EXPECT_FALSE(fx->activeSelf());
  }
}

// One round leaves the stock when the weapon in use has room, 5 to 4 with 3 of 6 loaded. A full
// weapon leaves the stock at 5, and an empty stock stays at 0 and does not go negative.
TEST_F(Effects, LooseRoundsAreTakenOnlyForAWeaponThatHasRoomForThem) {
  struct Case {
    const char* name;
    bool inUse;
    int stock, rounds, capacity;
    int stockAfter;
  };
  const Case cases[] = {
      {"room", true, 5, 3, 6, 4},
      {"full", true, 5, 6, 6, 5},
      {"no stock", true, 0, 3, 6, 0},
      {"no weapon in use", false, 5, 3, 6, 5},
  };
  game::PlayerShoot* shotgun = held("M870", {0, 30});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The weapon in use is whatever this points to. In the last case the shotgun still exists and
    // has room, so only the null pointer keeps the stock at 5.
    playerInput->c_shoot = c.inUse ? shotgun : nullptr;
    inventory->CurrentBoltActionNShotgunMags = c.stock;
    shotgun->CurrentAmmo = c.rounds;
    shotgun->MaxAmmo = c.capacity;
    soldier->sendMessage("DecreaseAmmo");  // as the reload animation calls it
    EXPECT_EQ(inventory->CurrentBoltActionNShotgunMags, c.stockAfter);
  }
}

}  // namespace
}  // namespace wtest
