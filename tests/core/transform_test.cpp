// Transforms: parents, Euler order, mirroring by negative scale and by a turn about the vertical axis.
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using eng::Object;
using eng::Vec3;

class Transforms : public ::testing::Test {
 protected:
  eng::Engine engine;
};

TEST_F(Transforms, EulerRoundTripAppliesZThenXThenY) {
  struct Case {
    Vec3 in;
  } cases[] = {{{0, 0, 30}}, {{10, 20, 30}}, {{0, 180, 0}}, {{45, 0, 270}}, {{350, 10, 5}}};
  for (auto& c : cases) {
    eng::Quat q = eng::eulerDeg(c.in);
    eng::Quat back = eng::eulerDeg(eng::toEulerDeg(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
  // z first, then x, then y: rotating (1,0,0) by z 90 then y 90 ends at (0,1,0) turned about y = (0,1,0).
  Vec3 v = eng::eulerDeg(0, 90, 90) * Vec3(1, 0, 0);
  EXPECT_NEAR(v.y, 1, 1e-5);
}

TEST_F(Transforms, ChildPosesFollowTheParentAndReparentingKeepsTheWorldPose) {
  Object* p = Object::create("p");
  Object* c = Object::create("c", p);
  p->transform().setPosition(Vec3(10, 0, 0));
  p->transform().setAngle(90);
  c->transform().setLocalPosition(Vec3(1, 0, 0));
  EXPECT_NEAR(c->transform().position().x, 10, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(c->transform().angle(), 90, 1e-4);
  c->setParent(nullptr);
  EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(c->transform().angle(), 90, 1e-4);
  Object* q = Object::create("q");
  q->transform().setLocalScale(Vec3(-2, 2, 1));
  q->transform().setPosition(Vec3(-5, 0, 0));
  c->setParent(q);
  EXPECT_NEAR(c->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(c->transform().angle(), 90, 1e-3);
  EXPECT_FALSE(c->transform().mirrored());
  EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-4);
}

// The world angle of a child under a mirrored parent is the angle of its mirrored image, whether
// the parent mirrors by a negative x scale or by a 180-degree turn about the vertical axis.
TEST_F(Transforms, ChildWorldAngleUnderAMirroredParent) {
  struct Case {
    const char* how;
    bool byScale;
  } cases[] = {{"negative x scale", true}, {"turn about y", false}};
  for (auto& cs : cases) {
    Object* p = Object::create("p");
    Object* c = Object::create("c", p);
    c->transform().setLocalEulerAngles(Vec3(0, 0, 30));
    c->transform().setLocalPosition(Vec3(1, 0, 0));
    if (cs.byScale) {
      p->transform().setLocalScale(Vec3(-1, 1, 1));
    } else {
      p->transform().setLocalEulerAngles(Vec3(0, 180, 0));
    }
    EXPECT_TRUE(c->transform().mirrored()) << cs.how;
    EXPECT_NEAR(c->transform().angle(), -30, 1e-3) << cs.how;
    EXPECT_NEAR(c->transform().position().x, -1, 1e-5) << cs.how;
    // The up vector is where the drawing's up points.
    Vec3 up = c->transform().up();
    EXPECT_NEAR(up.x, std::sin(30 * eng::kDeg2Rad), 1e-4) << cs.how;
    // Setting the world rotation keeps the mirroring and lands on the asked angle.
    c->transform().setAngle(50);
    EXPECT_NEAR(c->transform().angle(), 50, 1e-3) << cs.how;
    EXPECT_TRUE(c->transform().mirrored()) << cs.how;
    EXPECT_NEAR(c->transform().localEulerAngles().z, 310, 1e-2) << cs.how;
    eng::destroy(p);
    engine.frame(0.01);
  }
}

TEST_F(Transforms, PhysicsWritesDoNotCountAsMovesByCode) {
  Object* p = Object::create("p");
  Object* c = Object::create("c", p);
  uint64_t s0 = c->transform().moveStampToRoot();
  p->transform().setPosition(Vec3(1, 2, 0));
  uint64_t s1 = c->transform().moveStampToRoot();
  EXPECT_GT(s1, s0);
  p->transform().setWorldPoseFromPhysics(eng::Vec2(5, 5), 20);
  EXPECT_EQ(c->transform().moveStampToRoot(), s1);
  EXPECT_NEAR(p->transform().angle(), 20, 1e-3);
  EXPECT_NEAR(c->transform().position().x, 5, 1e-5);
  // A mirrored object keeps its mirroring when physics writes its pose.
  p->transform().setLocalScale(Vec3(-1, 1, 1));
  p->transform().setWorldPoseFromPhysics(eng::Vec2(0, 0), 10);
  EXPECT_TRUE(p->transform().mirrored());
  EXPECT_NEAR(p->transform().angle(), 10, 1e-3);
}

TEST_F(Transforms, FindByPath) {
  Object* a = Object::create("a");
  Object* b = Object::create("b", a);
  Object* c = Object::create("c", b);
  EXPECT_EQ(a->findChild("b/c"), c);
  EXPECT_EQ(a->findChild("b/x"), nullptr);
  EXPECT_EQ(c->path(), "a/b/c");
}

}  // namespace
