// Layer blending and what the pose writes (and leaves alone).
#include <gtest/gtest.h>

#include "rig.h"

using namespace eng;
using animtest::Rig;

namespace {
// Advances an animator by hand and reads the bones and sprite back, to fix how layers mix and
// which values a pose may touch. Each layer blends over the result of those below it, or over the
// values found at binding when nothing below keys the slot. The remaining cases check that unkeyed
// components survive, that write defaults restores bound values, and that targets are looked up
// when a controller is bound and again on rebind. Bones therefore have to be posed or created
// before the controller is first advanced.
constexpr float kDt = 1.0f / 60.0f;

// Base layer: hip 10, thigh 20. Upper layer: hip 90 only.
std::shared_ptr<AnimatorController> twoLayers(float upperWeight) {
  auto base = ClipBuilder("base", 1).loop().rotation("Hip", {{0, 10}}).rotation("Hip/Thigh", {{0, 20}}).build();
  auto upper = ClipBuilder("upper", 1).loop().rotation("Hip", {{0, 90}}).build();
  return ControllerBuilder("c")
      .layer("Base").state("Walk", base)
      .layer("Upper", upperWeight).state("Aim", upper)
      .build();
}
}  // namespace

TEST(LayerBlending, WeightBlendsOverTheLayersBelow) {
  struct Case {
    // The hip goes from 10 towards 90 by the weight, so 0.25 gives 10 + 80 * 0.25 = 30. Weights
    // outside 0 to 1 are clamped for the blend, yet the getter still returns the raw number.
    float weight, hip;
  } cases[] = {{0, 10}, {0.25f, 30}, {0.5f, 50}, {1, 90}, {1.2f, 90}, {-1, 10}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.weight);
    Rig rig;
    rig.animator->setController(twoLayers(1));
    rig.animator->setLayerWeight(1, c.weight);
    rig.animator->advance(kDt);
    EXPECT_NEAR(rig.hipAngle(), c.hip, 1e-3);
    EXPECT_NEAR(rig.thighAngle(), 20, 1e-3) << "the upper layer does not key the thigh";
    EXPECT_FLOAT_EQ(rig.animator->getLayerWeight(1), c.weight) << "the weight reads back as set";
  }
}

TEST(LayerBlending, PartialWeightOverNothingBelowBlendsFromTheBoundPose) {
  Rig rig;
  // This is set before the controller so that 40 is the value captured as the bound pose.
  rig.thigh->transform().setLocalEulerAngles({0, 0, 40});
  auto kick = ClipBuilder("kick", 1).loop().rotation("Hip/Thigh", {{0, 80}}).build();
  auto ctrl = ControllerBuilder("c").layer("Base").state("Idle", nullptr).layer("Kick", 0.5f).state("Kick", kick).build();
  rig.animator->setController(ctrl);
  for (int i = 0; i < 20; ++i) rig.animator->advance(kDt);
  // Blending from the bound 40 gives 40 + (80 - 40) * 0.5 = 60 on each step. Blending from the
  // last written pose would go 60, 70, 75 and be close to 80 after 20 steps.
  EXPECT_NEAR(rig.thighAngle(), 60, 1e-3) << "steady half way, not creeping towards the clip";
}

TEST(LayerBlending, AnglesBlendTheShortWayRound) {
  Rig rig;
  auto a = ClipBuilder("a", 1).loop().rotation("Hip", {{0, 170}}).build();
  auto b = ClipBuilder("b", 1).loop().rotation("Hip", {{0, -170}}).build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("A", a).layer("Top", 0.5f).state("B", b).build());
  rig.animator->advance(kDt);
  // From 170 to -170 the short way is 20 degrees across 180, so the middle is 180, where a plain
  // average would give 0. The sign at that point may be either, hence fabs.
  EXPECT_NEAR(std::fabs(rig.hipAngle()), 180, 1e-3);
}

TEST(Pose, WritesOnlyWhatClipsKey) {
  Rig rig;
  rig.hip->transform().setLocalPosition(Vec3(1, 2, 3));
  rig.hip->transform().setLocalScale(Vec3(-1, 1, 1));  // a mirrored body keeps its mirror
  rig.headSprite->color = Color(0.5f, 0.5f, 0.5f, 1);
  auto clip = ClipBuilder("c", 1).loop()
                  .rotation("Hip", {{0, 0}, {1, 30}})
                  .position("Hip", {{0, {5, 6}}})
                  .alpha("Head", {{0, 0.25f}})
                  .build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("A", clip).build());
  rig.animator->advance(0.5f);
  const Transform& t = rig.hip->transform();
  // The position keys give x and y, so z keeps the 3 set before binding. The scale has no curve at
  // all and must keep its negative x.
  EXPECT_EQ(t.localPosition(), Vec3(5, 6, 3)) << "z is not keyed";
  EXPECT_EQ(t.localScale(), Vec3(-1, 1, 1));
  // The time is 0.5 on a curve from 0 to 30 over one second, giving 15.
  EXPECT_NEAR(rig.hipAngle(), 15, 1e-3);
  EXPECT_EQ(rig.headSprite->color, Color(0.5f, 0.5f, 0.5f, 0.25f)) << "only alpha is keyed";
  EXPECT_EQ(rig.headSprite->sprite, "zombie/head");
}

TEST(Pose, ZOnlyRotationKeepsAnXOrYTilt) {
  Rig rig;
  // A half turn about y is how a body can be flipped. Writing a z key as a whole rotation would
  // reset it to 0.
  rig.hip->transform().setLocalEulerAngles({0, 180, 0});
  auto clip = ClipBuilder("c", 1).loop().rotation("Hip", {{0, 30}}).build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("A", clip).build());
  rig.animator->advance(kDt);
  Vec3 e = rig.hip->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 180, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(Pose, SpriteColourAndActiveOfDescendants) {
  Rig rig;
  // The object is created before the controller is set, so the path Hip/Flash can be found when
  // the clip is bound.
  Object* flash = rig.engine.createObject("Flash", rig.hip);
  auto clip = ClipBuilder("c", 1)
                  .sprite("Head", {{0, "zombie/head"}, {0.5f, "zombie/head_bite"}})
                  .color("Head", {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 1)}})
                  .active("Hip/Flash", {{0, false}, {0.5f, true}})
                  .build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("A", clip).build());
  rig.animator->advance(0.25f);
  EXPECT_EQ(rig.headSprite->sprite, "zombie/head");
  EXPECT_FALSE(flash->activeSelf());
  // Green falls from 1 to 0 over one second, so at 0.25 it is 0.75, while the sprite and active
  // keys still hold their first values.
  EXPECT_NEAR(rig.headSprite->color.g, 0.75f, 1e-5);
  rig.animator->advance(0.5f);
  EXPECT_EQ(rig.headSprite->sprite, "zombie/head_bite");
  // The time is now 0.75, past the keys at 0.5. The flash was switched off by the clip itself, so
  // an inactive target must remain bound for the clip to switch it on again.
  EXPECT_TRUE(flash->activeSelf());
}

TEST(Pose, WriteDefaultsReturnsUnkeyedSlotsToTheirBoundValues) {
  for (bool defaults : {false, true}) {
    SCOPED_TRACE(defaults);
    Rig rig;
    rig.thigh->transform().setLocalEulerAngles({0, 0, 5});
    auto reload = ClipBuilder("reload", 1).loop().rotation("Hip/Thigh", {{0, 70}}).build();
    auto ctrl = ControllerBuilder("c").boolParam("Reload").writeDefaults(defaults)
                    .layer("Base").state("Idle", nullptr).state("Reload", reload)
                    .transition("Idle", "Reload").when("Reload")
                    .transition("Reload", "Idle").when("!Reload")
                    .build();
    rig.animator->setController(ctrl);
    rig.animator->setBool("Reload", true);
    rig.animator->advance(kDt);
    rig.animator->advance(kDt);
    EXPECT_NEAR(rig.thighAngle(), 70, 1e-3);
    rig.animator->setBool("Reload", false);
    rig.animator->advance(kDt);
    rig.animator->advance(kDt);
    // Idle has no clip, so nothing keys the thigh after the reload. Without write defaults the
    // last written 70 stays, and with it the thigh returns to the 5 it had when bound.
    EXPECT_NEAR(rig.thighAngle(), defaults ? 5 : 70, 1e-3);
  }
}

TEST(Pose, MissingAndDestroyedTargetsAreSkipped) {
  Rig rig;
  auto clip = ClipBuilder("c", 1).loop()
                  .rotation("Hip/Thigh", {{0, 33}})
                  .rotation("Hip/Shin", {{0, 10}})   // not in the rig
                  .sprite("Hip", {{0, "x"}})         // no sprite renderer there
                  .rotation("Hip", {{0, 12}})
                  .build();
  log::Capture cap;
  rig.animator->setController(ControllerBuilder("missing-targets").layer("Base").state("A", clip).build());
  rig.animator->advance(kDt);
  // The valid hip curve comes after the two that cannot be bound, so this shows that skipping one
  // does not drop the curves that follow.
  EXPECT_NEAR(rig.hipAngle(), 12, 1e-3);
  EXPECT_EQ(cap.lines().size(), 2u) << "one line per missing target";
  rig.engine.destroy(rig.thigh);
  rig.frames(1);  // the destruction happens at the end of the frame
  // The curve for the thigh was bound while the object lived. These steps must notice that it is
  // gone and still pose the hip.
  rig.animator->advance(kDt);
  rig.animator->advance(kDt);
  EXPECT_NEAR(rig.hipAngle(), 12, 1e-3);
}

TEST(Pose, RebindFindsBonesAddedLater) {
  Rig rig;
  auto clip = ClipBuilder("c", 1).loop().rotation("Hip/Arm", {{0, 25}}).build();
  rig.animator->setController(ControllerBuilder("arm").layer("Base").state("A", clip).build());
  // This first step binds the clip while Hip/Arm does not exist, which is what makes the later
  // object go unnoticed.
  rig.animator->advance(kDt);
  Object* arm = rig.engine.createObject("Arm", rig.hip);
  rig.animator->advance(kDt);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 0, 1e-3) << "bound once per controller, not per frame";
  // Looking the paths up again is needed after adding bones, since advancing alone keeps the
  // targets found the first time.
  rig.animator->rebind();
  rig.animator->advance(kDt);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 25, 1e-3);
}
