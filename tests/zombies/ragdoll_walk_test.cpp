// The active ragdoll on its own: it walks towards the soldier, faster with more "Speed", either way,
// stays on its feet, turns round in mid-stride without losing a limb, and drops in a heap.
#include <cstdio>
#include <cstdlib>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using content::zombies::kWalkerA;

class Walking : public ZombieScene {
 protected:
  eng::Object* zombie = nullptr;
  game::NoSelfCol* body = nullptr;

  void place(float x, float soldierX, float maxSpeed = 0, const char* templ = kWalkerA) {
    addSoldier(soldierX);
    zombie = spawn(templ, x);
    body = bodyOf(zombie);
    frames(1);
    if (maxSpeed > 0) body->MaxSpeed = maxSpeed;
  }
  eng::Vec2 pelvis() const { return body->Physics_Parent->position2(); }
  float torsoTilt() const {
    float a = limb(zombie, "torso")->transform().angle();
    return std::fabs(a);
  }
  eng::Vec2 head() const { return limb(zombie, "head")->transform().position2(); }
  // The largest distance between a joint's two anchors, and whether every joint stays in limits.
  float worstJointGap(float& worstLimit) const {
    float gap = 0;
    worstLimit = 0;
    for (game::CopyAnim* c : body->copyAnims()) {
      auto* j = c->getComponent<eng::HingeJoint2D>();
      if (!j || !j->enabled()) continue;
      EXPECT_TRUE(j->isJoined()) << c->object()->name;
      auto* parent = j->connectedBody();
      eng::Vec2 own = c->transform().position2();
      eng::Vec2 other = eng::Vec2(parent->object()->transform().transformPoint(eng::Vec3(j->connectedAnchor(), 0)));
      gap = std::max(gap, glm::length(own - other));
      float a = j->jointAngle();
      auto l = j->limits();
      worstLimit = std::max({worstLimit, l.min - a, a - l.max});
    }
    return gap;
  }
  void trace(const char* what, double seconds) {
    if (!std::getenv("NF_TRACE_WALK")) {
      run(seconds);
      return;
    }
    for (double t = 0; t < seconds; t += 0.5) {
      run(0.5);
      float lim;
      float gap = worstJointGap(lim);
      std::printf("%s t=%.1f pelvis=(%.2f,%.2f) head=(%.2f,%.2f) tilt=%.1f speed=%.2f gap=%.3f lim=%.1f\n", what,
                  engine.time().time, pelvis().x, pelvis().y, head().x, head().y, torsoTilt(), body->speed, gap, lim);
    }
  }
};

// Not a check: prints the walk every half second (NF_TRACE_WALK=1, with NF_MAXSPEED,
// NF_SOLDIER_X, NF_FRICTION, NF_REVERSE, NF_TEMPLATE) for tuning the gait.
TEST_F(Walking, Trace) {
  if (!std::getenv("NF_TRACE_WALK")) GTEST_SKIP() << "set NF_TRACE_WALK=1 to print the gait";
  const char* ms = std::getenv("NF_MAXSPEED");
  const char* sx = std::getenv("NF_SOLDIER_X");
  const char* tp = std::getenv("NF_TEMPLATE");
  place(0, sx ? std::atof(sx) : 10, ms ? std::atof(ms) : 1.0f, tp ? tp : kWalkerA);
  if (std::getenv("NF_REVERSE")) body->Anim->speed = -1;
  if (const char* f = std::getenv("NF_FRICTION"))
    for (game::CopyAnim* c : body->copyAnims())
      if (c->object()->name.rfind("lower_leg", 0) == 0) c->getComponent<eng::Collider>()->setFriction(std::atof(f));
  trace("walk", 12);
}

// Not a check: the gait of every template in numbers (NF_TRACE_GAIT=1): real speed against
// "Speed", the pelvis's lowest and highest, and how much of the time both feet are off the street.
TEST_F(Walking, GaitSummary) {
  if (!std::getenv("NF_TRACE_GAIT")) GTEST_SKIP() << "set NF_TRACE_GAIT=1 to print the gait of every template";
  for (const char* t : {content::zombies::kWalkerA, content::zombies::kWalkerB, content::zombies::kWalkerC,
                        content::zombies::kRunner, content::zombies::kBrute, content::zombies::kArmoured})
    for (float ms : {1.0f, 2.0f, 3.0f}) {
      place(0, 60, ms, t);
      run(3);
      const float x0 = pelvis().x;
      float lo = 10, hi = -10;
      int off = 0, n = 0;
      for (int i = 0; i < 500; ++i) {  // 10 s
        engine.frame(0.02);
        lo = std::min(lo, pelvis().y);
        hi = std::max(hi, pelvis().y);
        bool grounded = false;
        for (const char* leg : {"lower_leg_l", "lower_leg_r"}) {
          eng::Object* shin = limb(zombie, leg);
          if (!shin || !shin->getComponent<eng::Collider>()) continue;
          if (shin->getComponent<eng::Collider>()->bounds().min.y < 0.03f) grounded = true;
        }
        off += !grounded;
        ++n;
      }
      std::printf("gait %-16s Speed %.1f: %.2f m/s, pelvis %.2f..%.2f, both feet off %.0f%%\n", t, ms,
                  (pelvis().x - x0) / 10.0f, lo, hi, 100.0f * off / n);
      eng::destroy(zombie);
      eng::destroy(soldier);
      frames(1);
    }
}

// Ground covered towards the soldier in 12 s, from a standing start.
struct WalkCase {
  float soldierX;
};

class WalkTowards : public Walking, public ::testing::WithParamInterface<WalkCase> {
 protected:
  float covered(float maxSpeed) {
    const float side = GetParam().soldierX > 0 ? 1.0f : -1.0f;
    place(0, GetParam().soldierX, maxSpeed);
    const float start = pelvis().x;
    run(12);
    return (pelvis().x - start) * side;
  }
};

TEST_P(WalkTowards, WalksAtTheSoldierFasterWithMoreSpeed) {
  const float slow = covered(1.0f);
  eng::destroy(zombie);
  eng::destroy(soldier);
  frames(1);
  const float quick = covered(2.5f);
  // The slowest a body walks still crosses the wave level's street (39 m) inside a minute.
  EXPECT_GT(slow, 7.0f);
  EXPECT_LT(slow, 14.0f);
  EXPECT_GT(quick, slow * 1.6f);
}

INSTANTIATE_TEST_SUITE_P(EitherSide, WalkTowards, ::testing::Values(WalkCase{40}, WalkCase{-40}), [](const auto& info) {
  return std::string(info.param.soldierX > 0 ? "SoldierRight" : "SoldierLeft");
});

class EveryRagdoll : public Walking, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryRagdoll, WalksToTheSoldierOnItsFeet) {
  place(0, -40, 2.0f, GetParam());
  float lowestHead = 10;
  for (int i = 0; i < 30; ++i) {
    run(0.5);
    lowestHead = std::min(lowestHead, head().y);
  }
  EXPECT_LT(pelvis().x, -3.0f);
  EXPECT_GT(lowestHead, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryRagdoll,
                         ::testing::Values(content::zombies::kWalkerA, content::zombies::kWalkerB,
                                           content::zombies::kWalkerC, content::zombies::kRunner,
                                           content::zombies::kBrute, content::zombies::kArmoured),
                         [](const auto& info) {
                           std::string n;
                           for (const char* c = info.param; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

TEST_F(Walking, StaysOnItsFeetForAMinute) {
  place(0, 60, 2.0f);
  float lowestHead = 10, worstTilt = 0;
  for (int i = 0; i < 120; ++i) {
    run(0.5);
    lowestHead = std::min(lowestHead, head().y);
    worstTilt = std::max(worstTilt, torsoTilt());
  }
  EXPECT_GT(lowestHead, 0.95f) << "worst tilt " << worstTilt;  // a stumble dips the head; a fall lays it below 0.6
  EXPECT_LT(worstTilt, 45.0f) << "lowest head " << lowestHead;
  EXPECT_GT(pelvis().x, 10.0f);
}

TEST_F(Walking, TurnsInMidStrideWithEveryLimbOnAndWalksBack) {
  place(0, 30, 2.0f);
  run(4.3);  // mid-stride
  const float turnedAt = pelvis().x;
  soldier->transform().setPosition(eng::Vec3(turnedAt - 30, 0.96f, 0));
  frames(1);
  EXPECT_FALSE(body->facingRight);
  EXPECT_EQ(body->Physics_Parent->parent(), nullptr);  // the physics root hangs on its own now
  float worstGap = 0, worstLimit = 0;
  for (int i = 0; i < 40; ++i) {
    run(0.25);
    float limit;
    worstGap = std::max(worstGap, worstJointGap(limit));
    worstLimit = std::max(worstLimit, limit);
  }
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_LT(worstLimit, 4.0f);
  EXPECT_EQ(body->copyAnims().size(), 11u);
  EXPECT_LT(pelvis().x, turnedAt - 1.0f);
  EXPECT_GT(head().y, 1.15f);
}

// Killed at any moment of its stride it drops: where it lands (on its back, face down, slumped
// over its knees) is the fall's business, but nothing of it stays up at a standing height.
class Dying : public Walking, public ::testing::WithParamInterface<double> {};

TEST_P(Dying, FallsInAHeapWhenKilledAndStaysDown) {
  place(0, 30, 1.5f);
  body->resurrect_Times = 0;
  run(GetParam());
  hit(zombie, "torso")->Damage(500, 200);
  run(2.5);
  const eng::Vec2 p = pelvis();
  EXPECT_LT(p.y, 0.45f);
  EXPECT_LT(head().y, 0.6f);
  for (game::CopyAnim* c : body->copyAnims()) {
    EXPECT_EQ(c->force, 0);
    EXPECT_LT(glm::length(c->transform().position2() - p), 1.6f) << c->object()->name;
    EXPECT_GT(c->transform().position().y, -0.1f) << c->object()->name << " sank into the ground";
  }
  // The pairs of its own limbs count again (the layer matrix still keeps one zombie limb off another).
  const auto& cols = body->colliders();
  EXPECT_FALSE(engine.subsystem<eng::PhysicsWorld>().ignoring(cols[0], cols[1]));
  run(6);
  EXPECT_LT(head().y, 0.6f);
  EXPECT_LT(pelvis().y, 0.45f);
  EXPECT_TRUE(log.contains("Target is Totally Dead"));
}

INSTANTIATE_TEST_SUITE_P(StrideMoments, Dying, ::testing::Values(2.5, 3.0, 3.5), [](const auto& info) {
  return "KilledAt" + std::to_string(static_cast<int>(info.param * 10)) + "Tenths";
});

}  // namespace
}  // namespace ztest
