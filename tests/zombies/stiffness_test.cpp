// A limb turns towards its bone by the fraction stiffness x step of the gap, the short way round,
// no faster than the clips ever turn a bone, and its stiffness climbs back frame by frame after a hit.
#include "zombie_fixture.h"

namespace ztest {
namespace {

struct StepCase {
  float limb, bone, force, expected;
};

TEST(CopyAnimStep, TurnsByStiffnessTimesStepTheShortWayRoundNoFasterThanTheClipsNeed) {
  const StepCase cases[] = {
      {0, 20, 500, 20},     // 500 x 0.02 > 1: lands on the bone
      {0, 20, 50, 20},      // exactly 1/dt
      {0, 20, 25, 10},      // half the gap
      {0, 90, 0, 0},        // none
      {0, 90, -40, 0},      // a hard hit leaves it negative: still none
      {10, 350, 500, -10},  // -20, not +340
      {350, 10, 25, 360},   // +20 the other way, from 350 to 370 halfway
      {720, 10, 500, 730},  // the body angle is not wrapped; only the gap is
      {0, 90, 500, 36},     // a quarter turn asked in one step: 1,800 degrees a second at most
      {0, 270, 500, -36},   // the short way round, capped too
      {0, 90, 25, 36},      // half the gap is still more than the cap
  };
  for (const StepCase& c : cases)
    EXPECT_NEAR(game::CopyAnim::StepAngle(c.limb, c.bone, c.force, 0.02f), c.expected, 1e-3)
        << c.limb << " -> " << c.bone << " at " << c.force;
}

// A one-limb body: a bone to copy and a floating limb with its own 2D body.
class StiffnessBody : public ZombieScene {
 protected:
  game::NoSelfCol* nsc = nullptr;
  game::CopyAnim* ca = nullptr;
  eng::Rigidbody2D* rb = nullptr;
  eng::Object* bone = nullptr;

  void make(float limbAngle, float boneAngle, float force) {
    eng::BuildScope batch;
    eng::Object* z = eng::Object::create("Z");
    eng::Object* b = eng::Object::create("Body", z);
    nsc = b->addComponent<game::NoSelfCol>();
    nsc->default_Speed = true;
    bone = eng::Object::create("Bone", b);
    bone->transform().setAngle(boneAngle);
    eng::Object* l = eng::Object::create("Limb", b);
    l->transform().setPosition(eng::Vec3(0, 5, 0));
    l->transform().setAngle(limbAngle);
    rb = l->addComponent<eng::Rigidbody2D>();
    rb->setGravityScale(0);
    l->addComponent<eng::BoxCollider2D>(eng::Vec2(0.1f, 0.4f));
    ca = l->addComponent<game::CopyAnim>();
    ca->NSC = nsc;
    ca->target = &bone->transform();
    ca->force = force;
    nsc->Physics_Parent = &l->transform();
  }
  float wrapped() const {
    float a = std::fmod(rb->rotation(), 360.0f);
    return a < 0 ? a + 360 : a;
  }
};

TEST_F(StiffnessBody, RealLimbSnapsHalvesOrStaysPerStep) {
  const StepCase cases[] = {{10, 350, 500, 350}, {0, 40, 25, 20}, {0, 80, 0, 0}, {0, 80, 500, 36}};
  for (const StepCase& c : cases) {
    make(c.limb, c.bone, c.force);
    engine.frame(0.02);  // first frame, then one physics step
    EXPECT_NEAR(wrapped(), c.expected, 0.5f) << c.limb << " -> " << c.bone << " at " << c.force;
    eng::destroy(nsc->object()->parent());
    eng::destroy(rb->object());
    engine.frame(0);
  }
}

TEST_F(StiffnessBody, KnockedLooseLimbClimbsBackAtATenthAFrameThenStops) {
  make(0, 0, 500);
  frames(1);
  EXPECT_FLOAT_EQ(ca->initialForce, 500);
  nsc->DisableCopyAnim();
  nsc->Recover();
  EXPECT_EQ(ca->force, 0);
  frames(2500);
  EXPECT_NEAR(ca->force, 250, 0.5f);
  EXPECT_TRUE(ca->recover);
  frames(2600);
  EXPECT_FALSE(ca->recover);
  EXPECT_GE(ca->force, 500);
  EXPECT_LT(ca->force, 500.2f);
}

TEST_F(StiffnessBody, DeadBodyHoldsItsLimbsSlackWhateverTheFlags) {
  make(0, 0, 500);
  frames(1);
  nsc->dead = true;
  ca->recover = true;
  ca->resurrecting = true;
  frames(30);
  EXPECT_EQ(ca->force, 0);
}

TEST_F(StiffnessBody, RaisedBodyClimbsSlowlyAndFasterWhenAlsoRecovering) {
  make(0, 0, 500);
  frames(1);
  nsc->DisableCopyAnim();
  ca->resurrecting = true;
  frames(100);
  EXPECT_NEAR(ca->force, 5.0f, 0.05f);
  ca->recover = true;
  frames(100);
  EXPECT_NEAR(ca->force, 20.0f, 0.1f);  // both steps in the same frame
}

TEST_F(StiffnessBody, LimbOfAHiddenBodyGoesAway) {
  make(0, 0, 500);
  frames(1);
  eng::Ref<eng::Object> limbObj = rb->object();
  nsc->setEnabled(false);
  frames(2);
  EXPECT_FALSE(limbObj);
}

}  // namespace
}  // namespace ztest
