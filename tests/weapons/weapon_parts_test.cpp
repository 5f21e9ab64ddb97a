// The smaller parts of a weapon and its effects: the muzzle blast, camera shake, the suppressed
// shot sound, the blade's strike, dropped magazines, footsteps and flying bullets.
#include <gtest/gtest.h>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/render/follow_camera.h"
#include "engine/render/particle_forces.h"
#include "game/weapons/BulletMovement.h"
#include "game/weapons/SoundONCollision.h"
#include "weapon_fixture.h"

namespace wtest {
namespace {

// Sets up each test with a built scene and a clock the test moves itself, through run(seconds) and
// frames(count), so every check lands at a known moment. The single frame at the end of SetUp runs
// before any test body, so the tests start from a scene that has already been stepped once.
class WeaponParts : public WeaponScene {
 protected:
  void SetUp() override {
    WeaponScene::SetUp();
    buildScene();
    driveByHand();
    frames(1);
  }
};

TEST_F(WeaponParts, EachRoundBlowsTheWindAtTheMuzzleForASecond) {
  game::PlayerShoot* w = held("SCAR-L", {2, 6});
  auto* wind = game::FindWithTag<eng::WindZone>(game::Tags::WindZone);
  eng::Object* emitter = game::FindWithTag(game::Tags::Weapon_Shockwave_Emitter);
  eng::Object* max = game::FindWithTag(game::Tags::Weapon_Shockwave_Max);
  ASSERT_TRUE(wind && emitter && max);
  // The blast is started by calling SpentCasing directly, with no trigger pull. The checks up to
  // the run below happen before time moves on, so they see the blast at full strength.
  w->SpentCasing();
  EXPECT_EQ(wind->windMain, game::PlayerShoot::kShockwaveStrength);
  EXPECT_NEAR(glm::length(wind->transform().position() - w->weaponTip->position()), 0, 1e-4f);
  EXPECT_EQ(emitter->transform().localScale(), max->transform().localScale());
  // Only the size of the sideways velocity is checked; its sign is left free.
  const float vx = emitter->getComponent<eng::VelocityEmitter>()->customVelocity.x;
  EXPECT_EQ(std::abs(vx), game::PlayerShoot::kShockwaveVelocity);
  run(1.05);
  EXPECT_EQ(wind->windMain, 0);
  EXPECT_NE(emitter->transform().localScale(), max->transform().localScale());
}

TEST_F(WeaponParts, ACameraShakeStartsAtItsStrengthAndDiesAway) {
  // The rig is created and tagged before held() is called, and the assertion below makes sure the
  // weapon's Follow_Camera is this one. Otherwise the shake would be read from the wrong camera.
  eng::Object* rig = eng::Object::create("Follow Camera");
  rig->setTag(game::Tags::Follow_Camera);
  auto* cam = rig->addComponent<eng::FollowCamera>();
  game::PlayerShoot* w = held("SCAR-L", {2, 6});
  ASSERT_EQ(w->Follow_Camera.get(), cam);
  // Strength 2 over 1 second fades evenly: about 1 is left at 0.5 s, and nothing at 1.1 s, just
  // past the end.
  w->ShakeCamera(2, 1);
  EXPECT_EQ(cam->noiseAmplitude, 2);
  run(0.5);
  EXPECT_NEAR(cam->noiseAmplitude, 1, 0.1f);
  run(0.6);
  EXPECT_NEAR(cam->noiseAmplitude, 0, 1e-4f);
}

TEST_F(WeaponParts, ASuppressorOnAMuzzleChangesTheShotSoundAndTakingItOffRestoresIt) {
  game::PlayerShoot* w = held("SCAR-L", {2, 6});
  eng::AudioSource* fire = w->fire.get();
  const eng::ClipPtr own = w->Initial_fire_clip;
  ASSERT_EQ(own, eng::AudioClips::get("shot_medium"));
  struct Case {
    bool suppressed, muzzled;
    bool quiet;
  };
  // One weapon goes through all the cases in order, so each starts from the state the last one
  // left. The sound turns quiet, returns to its own clip, turns quiet again and returns once more.
  // Both flags are needed for quiet; either alone keeps the weapon's own clip and pitch 1.
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, true}, Case{false, false, false}}) {
    w->Suppressed = c.suppressed;
    w->Muzzled = c.muzzled;
    w->CheckMuzzle_Sound();
    EXPECT_EQ(fire->clip, c.quiet ? eng::AudioClips::get("shot_suppressed") : own);
    EXPECT_EQ(fire->pitch, c.quiet ? 3 : 1);
  }
}

TEST_F(WeaponParts, ABladeStrikesWithItsOwnColliderAndSpendsNothing) {
  game::PlayerShoot* katana = held("Katana", {2, 6});
  auto* blade = katana->Weapon_Collider.get();
  // Starting from a disabled collider gives the later check its meaning: left on, it would pass
  // without any strike.
  blade->setEnabled(false);
  frames(2);
  auto* anim = soldier->getComponent<eng::Animator>();
  const int rounds = katana->CurrentAmmo;
  katana->OnShoot();
  EXPECT_TRUE(blade->enabled());
  EXPECT_TRUE(katana->isShooting);
  EXPECT_EQ(anim->getLayerWeight(2), 1);
  EXPECT_EQ(katana->CurrentAmmo, rounds);
}

TEST_F(WeaponParts, ADroppedMagazineFacesTheSoldiersWayAndClearsItselfAway) {
  game::PlayerShoot* w = held("SCAR-L", {2, 6});
  struct Case {
    const char* name;
    float facing;
  };
  for (const Case& c : {Case{"right", 1}, Case{"left", -1}}) {
    SCOPED_TRACE(c.name);
    soldier->transform().setLocalScale(eng::Vec3(c.facing, 1, 1));
    const size_t before = engine.liveObjectCount();
    w->Magazine_Ejection_Forced();
    ASSERT_EQ(engine.liveObjectCount(), before + 1);
    // The count check above proves exactly one object was added, so the last in the list is the
    // magazine.
    eng::Object* dropped = engine.objects().back().get();
    EXPECT_EQ(dropped->transform().localScale().x, c.facing);
    EXPECT_EQ(w->MagazineEjector->localScale().x, c.facing);
    EXPECT_GT(glm::length(dropped->getComponent<eng::Rigidbody2D>()->velocity()), 0.1f) << "thrown towards the muzzle";
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle.
    eng::Ref<eng::Object> ref(dropped);
    // Looks half a second before the magazine's time is up, then half a second after it.
    run(content::weapons::kDroppedMagazineSeconds - 0.5f);
    EXPECT_TRUE(ref);
    run(1);
    EXPECT_FALSE(ref);
  }
}

TEST_F(WeaponParts, FootstepsSoundOnceTheFeetHaveFoundTheGround) {
  struct Case {
    const char* name;
    int clips;
    bool overGround;
    // An index into WalkSFX, which counts from 0 while clip names count from 1: index 1 is
    // footstep_2.
    int playedIndex;  // -1: nothing
  };
  const Case cases[] = {
      {"second of several", 3, true, 1},
      {"the only one", 1, true, 0},
      {"in the air", 3, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* feet = eng::Object::create("Feet");
    feet->transform().setPosition(eng::Vec3(8, c.overGround ? 0.05f : 5, 0));
    auto* steps = feet->addComponent<game::SoundONCollision>();
    steps->m_GroundCheck = &feet->transform();
    steps->m_WhatIsGround = game::Layers::Mask(game::Layers::Ground);
    steps->Walk = feet->addComponent<eng::AudioSource>();
    for (int i = 0; i < c.clips; ++i) steps->WalkSFX.push_back(eng::AudioClips::get("footstep_" + std::to_string(i + 1)));
    // Time must pass before the footfall, so that the ground check has settled m_Grounded either
    // way.
    run(0.1);
    feet->sendMessage("Sound");  // the walk animation's footfall
    if (c.playedIndex < 0) {
      EXPECT_FALSE(steps->m_Grounded);
      EXPECT_FALSE(steps->Walk->isPlaying());
    } else {
      EXPECT_TRUE(steps->m_Grounded);
      EXPECT_EQ(steps->walkClip, steps->WalkSFX[static_cast<size_t>(c.playedIndex)]);
      EXPECT_TRUE(steps->Walk->isPlaying());
    }
    eng::destroy(feet);
  }
}

TEST_F(WeaponParts, AVisibleBulletFliesAlongItsAxisAndGoesAfterItsTime) {
  eng::Object* bullet = eng::Object::create("Bullet");
  // A quarter turn points the bullet's own x axis along world y, so the flight shows in y while x
  // stays at 0.
  bullet->transform().setEulerAngles(eng::Vec3(0, 0, 90));
  auto* move = bullet->addComponent<game::BulletMovement>();
  eng::Ref<eng::Object> ref(bullet);
  run(0.5);
  // The margin is one 1/60 s frame of travel, plus a little for rounding.
  EXPECT_NEAR(bullet->transform().position().y, 0.5f * move->speed, move->speed / 60.0f + 1e-3f);
  EXPECT_NEAR(bullet->transform().position().x, 0, 1e-3f);
  // This makes 3.1 s of flight in all, by which time the bullet must have removed itself.
  run(2.6);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace wtest
