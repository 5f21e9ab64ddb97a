// The pose a body writes back through Transform::setWorldPoseFromPhysics: what it was asked for, in
// every kind of hierarchy (turned, scaled, mirrored, tilted), the same as setting it by code would
// give, and never counted as a move by code.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/core.h"

namespace {

using eng::Object;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

struct Twin {
  Object* physics;  // written with setWorldPoseFromPhysics
  Object* code;     // the same pose set by code
};

// Two identical random chains of one to three parents above a leaf.
Twin randomChain(std::mt19937& rng, bool tilts) {
  std::uniform_real_distribution<float> u(-1, 1);
  std::uniform_int_distribution<int> pick(0, 3);
  Object* a = nullptr;
  Object* b = nullptr;
  int depth = 1 + std::uniform_int_distribution<int>(0, 2)(rng);
  for (int level = 0; level <= depth; ++level) {
    Vec3 pos(5 * u(rng), 5 * u(rng), u(rng));
    float z = 180 * u(rng);
    Vec3 euler(0, 0, z);
    int kind = pick(rng);
    if (kind == 1) euler.y = 180;                   // turned about the vertical axis
    if (kind == 2 && tilts) euler.x = 20 * u(rng);  // leaning out of the plane
    // Uneven scale only on the leaf: above a turned child it would shear, and a sheared pose has
    // no one angle to ask for.
    float sx = 0.5f + std::fabs(u(rng)) * 1.5f;
    Vec3 scale(sx, level == depth ? 0.5f + std::fabs(u(rng)) * 1.5f : sx, 1);
    if (u(rng) < 0) scale.x = -scale.x;
    for (Object** o : {&a, &b}) {
      Object* child = Object::create("Level", *o);
      child->transform().setLocalPosition(pos);
      child->transform().setLocalEulerAngles(euler);
      child->transform().setLocalScale(scale);
      *o = child;
    }
  }
  return {a, b};
}

TEST(WriteBackTest, WrittenPoseIsTheAskedOneAndMatchesSettingItByCode) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1);
  for (bool tilts : {false, true}) {
    for (int n = 0; n < 300; ++n) {
      SCOPED_TRACE(std::to_string(n) + (tilts ? " with tilts" : ""));
      eng::Engine e;
      Twin t = randomChain(rng, tilts);
      eng::Transform& tp = t.physics->transform();
      eng::Transform& tc = t.code->transform();
      bool mirrored = tp.mirrored();
      Vec3 scale = tp.lossyScale();
      float z = tp.position().z;
      uint64_t stamp = tp.moveStampToRoot();
      Vec2 p(20 * u(rng), 20 * u(rng));
      float angle = 720 * u(rng);
      tp.setWorldPoseFromPhysics(p, angle);
      tc.setRotation(eng::eulerDeg(0, 0, angle));
      tc.setPosition(Vec3(p, tc.position().z));
      EXPECT_EQ(tp.moveStampToRoot(), stamp);
      EXPECT_NEAR(tp.position().x, p.x, 1e-3f);
      EXPECT_NEAR(tp.position().y, p.y, 1e-3f);
      EXPECT_NEAR(tp.position().z, z, 1e-3f);
      if (!tilts) {
        // (Under a leaning parent the flattened pose is not a plain turn, so only the rest holds.)
        EXPECT_NEAR(std::remainder(tp.angle() - angle, 360.0f), 0.0f, 0.02f);
        EXPECT_EQ(tp.mirrored(), mirrored);
        EXPECT_NEAR(glm::length(tp.lossyScale() - scale), 0.0f, 1e-3f);
      }
      // As by code, down to the stored local rotation (sign included) and position.
      Quat qp = tp.localRotation(), qc = tc.localRotation();
      EXPECT_NEAR(glm::length(Vec3(qp.x, qp.y, qp.z) - Vec3(qc.x, qc.y, qc.z)) + std::fabs(qp.w - qc.w), 0.0f, 2e-3f);
      EXPECT_NEAR(glm::length(tp.localPosition() - tc.localPosition()), 0.0f, 1e-3f);
    }
  }
}

}  // namespace
