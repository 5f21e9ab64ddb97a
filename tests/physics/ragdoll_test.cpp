// Eleven-limb ragdolls on hinges: mirroring, joint limits, severing and rejoining.
// A hinge's Box2D joint is looked into to measure the gap between its anchors.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_box2d.h"
#include "physics_fixture.h"

namespace phys_test {
namespace {

using eng::HingeJoint2D;
using eng::Physics2D;
using eng::Rigidbody2D;

struct LimbDef {
  const char* name;
  int parent;
  Vec2 rest;    // centre in the upright rest pose, feet at y = 0
  Vec2 size;
  float mass;
  Vec2 anchor;  // the joint, in the limb's own space
  float lo, hi;
};

// clang-format off
const LimbDef kLimbs[] = {
    {"Pelvis",    -1, {0, 1.00f}, {0.32f, 0.20f}, 8,   {0, 0},      0,   0},
    {"Torso",      0, {0, 1.35f}, {0.30f, 0.50f}, 15,  {0, -0.25f}, -30, 45},
    {"Head",       1, {0, 1.76f}, {0.20f, 0.25f}, 4,   {0, -0.12f}, -40, 20},
    {"UpperArmL",  1, {0, 1.42f}, {0.10f, 0.32f}, 2,   {0, 0.16f},  -60, 150},
    {"LowerArmL",  3, {0, 1.10f}, {0.09f, 0.32f}, 1.5, {0, 0.16f},  0,   140},
    {"UpperArmR",  1, {0, 1.42f}, {0.10f, 0.32f}, 2,   {0, 0.16f},  -60, 150},
    {"LowerArmR",  5, {0, 1.10f}, {0.09f, 0.32f}, 1.5, {0, 0.16f},  0,   140},
    {"ThighL",     0, {0, 0.70f}, {0.14f, 0.40f}, 6,   {0, 0.20f},  -100, 30},
    {"ShinL",      7, {0, 0.30f}, {0.12f, 0.40f}, 4,   {0, 0.20f},  0,   120},
    {"ThighR",     0, {0, 0.70f}, {0.14f, 0.40f}, 6,   {0, 0.20f},  -100, 30},
    {"ShinR",      9, {0, 0.30f}, {0.12f, 0.40f}, 4,   {0, 0.20f},  0,   120},
};
// clang-format on
constexpr int kLimbCount = 11;
// A pose: each limb's bend against its parent, inside its limits.
const float kPose[kLimbCount] = {0, 10, 15, 30, 45, -20, 90, -40, 60, -10, 20};

struct Ragdoll {
  Object* root = nullptr;
  std::vector<Object*> limbs;
  std::vector<HingeJoint2D*> joints;  // index = limb (none for the pelvis)
};

enum class Layout { Siblings, Nested };

// World poses of the limbs for bends in degrees, the pelvis at `at` turned by `pelvisAngle`.
void forwardKinematics(Vec2 at, float pelvisAngle, const float* bends, Vec2* pos, float* angle) {
  for (int i = 0; i < kLimbCount; ++i) {
    const LimbDef& d = kLimbs[i];
    if (d.parent < 0) {
      pos[i] = at + d.rest - kLimbs[0].rest;
      angle[i] = pelvisAngle;
      continue;
    }
    const LimbDef& p = kLimbs[d.parent];
    Vec2 jointInParent = d.rest + d.anchor - p.rest;
    float pa = angle[d.parent] * eng::kDeg2Rad;
    auto rot = [](Vec2 v, float a) { return Vec2(std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y); };
    Vec2 joint = pos[d.parent] + rot(jointInParent, pa);
    angle[i] = angle[d.parent] + (bends ? bends[i] : 0);
    pos[i] = joint - rot(d.anchor, angle[i] * eng::kDeg2Rad);
  }
}

// A ragdoll (or, without physics, a plain skeleton of bones) in the given pose.
Ragdoll build(Vec2 at, Layout layout, const float* bends, bool physics = true) {
  eng::BuildScope scope;
  Ragdoll r;
  r.root = Object::create(physics ? "Physics_Parent" : "Animation");
  r.root->transform().setPosition(Vec3(at, 0));
  Vec2 pos[kLimbCount];
  float angle[kLimbCount];
  forwardKinematics(at, 0, bends, pos, angle);
  r.joints.assign(kLimbCount, nullptr);
  for (int i = 0; i < kLimbCount; ++i) {
    const LimbDef& d = kLimbs[i];
    Object* parent = (layout == Layout::Nested && d.parent >= 0) ? r.limbs[static_cast<size_t>(d.parent)] : r.root;
    Object* limb = Object::create(d.name, parent);
    limb->transform().setPosition(Vec3(pos[i], 0));
    limb->transform().setAngle(angle[i]);
    r.limbs.push_back(limb);
    if (!physics) continue;
    auto* rb = limb->addComponent<Rigidbody2D>();
    rb->setMass(d.mass);
    limb->addComponent<eng::BoxCollider2D>(d.size);
    if (d.parent < 0) continue;
    auto* j = limb->addComponent<HingeJoint2D>();
    j->setConnectedBody(r.limbs[static_cast<size_t>(d.parent)]->getComponent<Rigidbody2D>());
    j->setAnchor(d.anchor);
    j->setUseLimits(true);
    j->setLimits(d.lo, d.hi);
    j->setReferenceAngle(0);  // the straight rest pose is angle 0
    r.joints[static_cast<size_t>(i)] = j;
  }
  return r;
}

// The ragdoll's own limbs never touch each other (as a live zombie's do not).
void ignoreOwnLimbs(const Ragdoll& r) {
  for (int i = 0; i < kLimbCount; ++i)
    for (int k = i + 1; k < kLimbCount; ++k)
      Physics2D::ignoreCollision(r.limbs[static_cast<size_t>(i)]->getComponent<eng::Collider>(),
                                 r.limbs[static_cast<size_t>(k)]->getComponent<eng::Collider>());
}

void mirror(Object* root) {
  Vec3 s = root->transform().localScale();
  root->transform().setLocalScale(Vec3(-s.x, s.y, s.z));
}

float anchorGap(const HingeJoint2D* j) {
  b2Joint* bj = eng::box2dJoint(*j);
  return bj ? (bj->GetAnchorA() - bj->GetAnchorB()).Length() : 1e9f;
}

float angleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

class RagdollTest : public PhysicsTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(RagdollTest, MirroredLimbsMatchTheMirroredBonesAndKeepTheirBends) {
  Physics2D::setGravity(Vec2(0));
  Ragdoll bones = build(Vec2(2, 3), Layout::Nested, kPose, false);
  Ragdoll doll = build(Vec2(2, 3), GetParam(), kPose);
  ignoreOwnLimbs(doll);
  step();
  for (int i = 1; i < kLimbCount; ++i) EXPECT_NEAR(doll.joints[i]->jointAngle(), kPose[i], 0.1f) << kLimbs[i].name;
  for (int flips = 1; flips <= 2; ++flips) {
    SCOPED_TRACE(flips == 1 ? "mirrored" : "mirrored back");
    mirror(doll.root);
    mirror(bones.root);
    step();
    for (int i = 0; i < kLimbCount; ++i) {
      SCOPED_TRACE(kLimbs[i].name);
      auto* rb = doll.limbs[i]->getComponent<Rigidbody2D>();
      const eng::Transform& bone = bones.limbs[i]->transform();
      EXPECT_LT(angleGap(rb->rotation(), bone.angle()), 0.1f);
      EXPECT_LT(glm::length(rb->position() - bone.position2()), 1e-3f);
      EXPECT_EQ(doll.limbs[i]->transform().mirrored(), flips == 1);
      if (i == 0) continue;
      // The bend reads the same in the limits' sense, though the world sees it mirrored.
      EXPECT_NEAR(doll.joints[i]->jointAngle(), kPose[i], 0.1f);
      float parentAngle = doll.limbs[kLimbs[i].parent]->getComponent<Rigidbody2D>()->rotation();
      EXPECT_LT(angleGap(rb->rotation() - parentAngle, flips == 1 ? -kPose[i] : kPose[i]), 0.1f);
      EXPECT_LT(anchorGap(doll.joints[i]), 1e-3f);
    }
    // The shapes are mirrored too: the right shin's far corner is where the bone says.
    Object* shin = doll.limbs[10];
    Vec2 corner = Vec2(shin->transform().transformPoint(Vec3(0.05f, -0.19f, 0)));
    EXPECT_EQ(Physics2D::overlapPoint(corner), shin->getComponent<eng::Collider>());
  }
}

// Joint angles of a tumbling ragdoll falling through the air, step by step, mirrored at the given
// steps. Mirroring mirrors the motion too, so in the limits' sense nothing should change.
std::vector<std::array<float, kLimbCount>> tumble(Layout layout, std::initializer_list<int> flips, float* worstGap) {
  eng::Engine e;
  Ragdoll doll = build(Vec2(0, 50), layout, kPose);
  ignoreOwnLimbs(doll);
  doll.limbs[1]->getComponent<Rigidbody2D>()->setAngularVelocity(500);
  doll.limbs[4]->getComponent<Rigidbody2D>()->setAngularVelocity(-900);
  doll.limbs[8]->getComponent<Rigidbody2D>()->setAngularVelocity(700);
  std::vector<std::array<float, kLimbCount>> angles;
  *worstGap = 0;
  for (int s = 0; s < 120; ++s) {
    if (std::find(flips.begin(), flips.end(), s) != flips.end()) mirror(doll.root);
    e.frame(kStep);
    std::array<float, kLimbCount> a{};
    for (int i = 1; i < kLimbCount; ++i) {
      a[static_cast<size_t>(i)] = doll.joints[static_cast<size_t>(i)]->jointAngle();
      *worstGap = std::max(*worstGap, anchorGap(doll.joints[static_cast<size_t>(i)]));
    }
    angles.push_back(a);
  }
  return angles;
}

float worstOverLimit(const std::vector<std::array<float, kLimbCount>>& angles) {
  float worst = -1e9f;
  for (const auto& a : angles)
    for (int i = 1; i < kLimbCount; ++i) {
      float v = a[static_cast<size_t>(i)];
      worst = std::max(worst, std::max(kLimbs[i].lo - v, v - kLimbs[i].hi));
    }
  return worst;
}

TEST_P(RagdollTest, MirroredWhileFallingEveryJointStaysWithinItsLimits) {
  float plainGap = 0, mirroredGap = 0;
  auto plain = tumble(GetParam(), {}, &plainGap);
  // Mirrored in mid-air five times, twice on consecutive steps.
  auto mirrored = tumble(GetParam(), {5, 13, 30, 31, 70}, &mirroredGap);
  // Box2D lets a loaded limit slip by up to its angular slop (2 degrees); the plain fall shows
  // what this tumble asks of the limits, and mirroring must not add to it.
  float plainOver = worstOverLimit(plain), mirroredOver = worstOverLimit(mirrored);
  EXPECT_LT(plainOver, 1.0f);
  EXPECT_LT(mirroredOver, plainOver + 0.25f) << "degrees past a limit";
  EXPECT_LT(mirroredGap, plainGap + 0.001f) << "metres between the two halves of a joint";
  // The first steps after the first mirroring read as before it, in the limits' sense.
  for (size_t s = 5; s < 8; ++s)
    for (size_t i = 1; i < kLimbCount; ++i) EXPECT_NEAR(mirrored[s][i], plain[s][i], 0.3f) << kLimbs[i].name;
}

TEST_P(RagdollTest, DisabledHingeLetsTheLimbFallAwayAndEnablingRejoinsIt) {
  Ragdoll doll = build(Vec2(0, 10), GetParam(), nullptr);
  ignoreOwnLimbs(doll);
  doll.limbs[0]->getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);  // hung up by the pelvis
  step(50);
  Object* thigh = doll.limbs[7];
  Object* shin = doll.limbs[8];
  HingeJoint2D* hip = doll.joints[7];
  ASSERT_TRUE(hip->isJoined());
  float hung = thigh->transform().position().y;
  hip->setEnabled(false);  // severed at the hip
  EXPECT_FALSE(hip->isJoined());
  step(50);
  EXPECT_LT(thigh->transform().position().y, hung - 3.0f);
  // What hangs below the cut goes with it; the other leg stays.
  EXPECT_LT(anchorGap(doll.joints[8]), 0.01f);
  EXPECT_LT(shin->transform().position().y, hung - 3.0f);
  EXPECT_NEAR(doll.limbs[9]->transform().position().y, hung, 0.05f);
  hip->setEnabled(true);
  step(150);
  EXPECT_TRUE(hip->isJoined());
  EXPECT_LT(anchorGap(hip), 0.02f);
  EXPECT_NEAR(thigh->transform().position().y, hung, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RagdollTest, ::testing::Values(Layout::Siblings, Layout::Nested),
                         [](const auto& info) { return info.param == Layout::Siblings ? "Siblings" : "Nested"; });

TEST(HingeTest, MotorDrivesToTheLimitOnTheMirroredSideToo) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    eng::Engine e;
    e.subsystem<eng::PhysicsWorld>().setGravity(Vec2(0));
    Object* root = Object::create("Root");
    Object* base = Object::create("Base", root);
    base->addComponent<Rigidbody2D>(BodyType::Static);
    base->addComponent<eng::BoxCollider2D>(Vec2(0.2f, 0.2f));
    Object* arm = Object::create("Arm", root);
    arm->transform().setPosition(Vec3(0.5f, 0, 0));
    arm->addComponent<Rigidbody2D>();
    arm->addComponent<eng::BoxCollider2D>(Vec2(1, 0.1f));
    auto* j = arm->addComponent<HingeJoint2D>();
    j->setConnectedBody(base->getComponent<Rigidbody2D>());
    j->setAnchor(Vec2(-0.5f, 0));
    j->setUseLimits(true);
    j->setLimits(-10, 60);
    j->setUseMotor(true);
    j->setMotor({90, 1000});
    if (mirrored) mirror(root);
    for (int i = 0; i < 100; ++i) e.frame(kStep);
    EXPECT_NEAR(j->jointAngle(), 60.0f, 1.0f);
    // Plain, the arm points right and turns up; mirrored, it points left and turns the mirrored
    // way, which is up as well.
    EXPECT_GT(arm->transform().position().y, 0.3f);
  }
}

}  // namespace
}  // namespace phys_test

namespace phys_test {
namespace {

TEST(DistanceJointTest, PropHangsByItsAnchorsAndFallsWhenBothLetGo) {
  eng::Engine e;
  Object* sign = Object::create("Sign");
  sign->transform().setPosition(Vec3(0, 5, 0));
  sign->addComponent<Rigidbody2D>();
  sign->addComponent<eng::BoxCollider2D>(Vec2(2, 1));
  // Two ropes to fixed points of the world above the sign's corners.
  eng::DistanceJoint2D* ropes[2];
  for (int i = 0; i < 2; ++i) {
    ropes[i] = sign->addComponent<eng::DistanceJoint2D>();
    ropes[i]->setAnchor(Vec2(i == 0 ? -1.0f : 1.0f, 0.5f));
    ropes[i]->setConnectedAnchor(Vec2(i == 0 ? -1.0f : 1.0f, 7.5f));
  }
  for (int i = 0; i < 50; ++i) e.frame(kStep);
  EXPECT_NEAR(ropes[0]->distance(), 2.0f, 1e-4f);
  EXPECT_NEAR(sign->transform().position().y, 5.0f, 0.02f);
  EXPECT_NEAR(sign->transform().angle(), 0.0f, 0.5f);
  ropes[0]->setEnabled(false);
  for (int i = 0; i < 50; ++i) e.frame(kStep);
  // Hanging by one corner: it swings down on that side, the rope still holds it.
  float a = sign->transform().angle();
  EXPECT_GT(std::fabs(a), 20.0f);
  Vec2 corner = Vec2(sign->transform().transformPoint(Vec3(1, 0.5f, 0)));
  EXPECT_NEAR(glm::length(corner - Vec2(1, 7.5f)), 2.0f, 0.02f);
  ropes[1]->setEnabled(false);
  for (int i = 0; i < 50; ++i) e.frame(kStep);
  EXPECT_LT(sign->transform().position().y, 0.0f);
}

TEST(DistanceJointTest, MaxDistanceOnlyLetsTheEndsCloseIn) {
  eng::Engine e;
  e.subsystem<eng::PhysicsWorld>().setGravity(Vec2(0));
  Object* post = Object::create("Post");
  post->addComponent<Rigidbody2D>(BodyType::Static);
  post->addComponent<eng::CircleCollider2D>(0.1f);
  Object* dog = Object::create("Dog");
  dog->transform().setPosition(Vec3(3, 0, 0));
  auto* rb = dog->addComponent<Rigidbody2D>();
  dog->addComponent<eng::CircleCollider2D>(0.2f);
  auto* leash = dog->addComponent<eng::DistanceJoint2D>();
  leash->setConnectedBody(post->getComponent<Rigidbody2D>());
  leash->setMaxDistanceOnly(true);
  e.frame(kStep);
  EXPECT_NEAR(leash->distance(), 3.0f, 1e-4f);
  rb->setVelocity(Vec2(-5, 0));  // runs towards the post: the leash goes slack
  for (int i = 0; i < 10; ++i) e.frame(kStep);
  EXPECT_LT(dog->transform().position().x, 2.5f);
  rb->setVelocity(Vec2(10, 0));  // and away: it holds at 3
  for (int i = 0; i < 30; ++i) e.frame(kStep);
  EXPECT_NEAR(glm::length(dog->transform().position2()), 3.0f, 0.02f);
}

}  // namespace
}  // namespace phys_test
