// Cameras: screen and world points both ways, which camera is the main one, and the follow
// camera's damping, shake and confiner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/render_world.h"

namespace {

using eng::Bounds2D;
using eng::Camera;
using eng::FollowCamera;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

// Gives each test its own engine with a 1920 x 1080 screen, the size that the cameras' pixel,
// width and viewport sums are worked out from. makeCamera puts a camera on a new object and leaves
// it untagged, so a test that cares about the tag sets it itself.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& w = eng::RenderWorld::of(engine);
    w.screenWidth = 1920;
    w.screenHeight = 1080;
  }
  Camera* makeCamera(const char* name, float size = 5) {
    auto* c = Object::create(name)->addComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
  eng::Engine engine;
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  Camera* cam = makeCamera("Cam", 5.4f);  // 100 px per unit at 1080 high
  cam->transform().setPosition(Vec3(3, -2, -10));
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100.0f);
  Vec3 centre = cam->screenToWorld({960, 540});
  EXPECT_NEAR(centre.x, 3, 1e-4f);
  EXPECT_NEAR(centre.y, -2, 1e-4f);
  Vec3 topLeft = cam->screenToWorld({0, 0});
  EXPECT_NEAR(topLeft.x, 3 - 9.6f, 1e-4f);
  EXPECT_NEAR(topLeft.y, -2 + 5.4f, 1e-4f);
  // The half width follows from the screen's shape: 5.4 * 1920 / 1080 = 9.6.
  EXPECT_NEAR(cam->halfWidth(), 9.6f, 1e-4f);
  // Viewport y runs up where screen y runs down: viewport (1, 0) is the bottom right corner, while
  // screen (0, 0) is the top left.
  Vec3 bottomRight = cam->viewportToWorld({1, 0});
  EXPECT_NEAR(bottomRight.x, 3 + 9.6f, 1e-4f);
  EXPECT_NEAR(bottomRight.y, -2 - 5.4f, 1e-4f);

  // A camera turned about z: round trips hold and the screen's right points along the turn.
  cam->transform().setEulerAngles(Vec3(0, 0, 90));
  for (Vec2 s : {Vec2(0, 0), Vec2(100, 900), Vec2(1919, 3)}) {
    Vec2 back = cam->worldToScreen(cam->screenToWorld(s));
    EXPECT_NEAR(back.x, s.x, 1e-2f);
    EXPECT_NEAR(back.y, s.y, 1e-2f);
  }
  // 100 pixels right of the centre is one unit, which the quarter turn lays along +y: (3, -2)
  // becomes (3, -1).
  Vec3 right = cam->screenToWorld({1060, 540});
  EXPECT_NEAR(right.x, 3, 1e-4f);
  EXPECT_NEAR(right.y, -1, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstTaggedOneElseTheFirstOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = makeCamera("A");
  Camera* b = makeCamera("B");
  EXPECT_EQ(Camera::main(), a);
  // The tag beats creation order: B was made second and wins only once it is tagged.
  b->object()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  // A tagged camera counts only while it is enabled and its object is active. Each is switched off
  // in turn, and the choice falls back to the untagged A.
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  b->setEnabled(true);
  b->object()->setActive(false);
  EXPECT_EQ(Camera::main(), a);
  a->object()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Adds a tagged camera, a bare target object and a follow camera with no damping, so that one
// frame is enough to reach the target. The follow camera is not handed cam: the tests read its
// work from cam's transform.
class FollowCameraTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    cam = makeCamera("Main Camera", 5);  // view 10 high, 17.78 wide
    cam->object()->setTag("MainCamera");
    target = Object::create("Camera_Follow");
    follow = Object::create("Follow Camera")->addComponent<FollowCamera>();
    follow->follow = &target->transform();
    follow->damping = {0, 0};
  }
  // True when the whole view lies inside one of the areas.
  bool viewInside(const std::vector<Bounds2D>& areas) const {
    Vec2 c = cam->transform().position2(), h(cam->halfWidth(), cam->halfHeight());
    for (const Bounds2D& a : areas)
      if (c.x - h.x >= a.min.x - 1e-3f && c.x + h.x <= a.max.x + 1e-3f && c.y - h.y >= a.min.y - 1e-3f &&
          c.y + h.y <= a.max.y + 1e-3f)
        return true;
    return false;
  }
  Camera* cam = nullptr;
  Object* target = nullptr;
  FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, FollowsItsTargetWithDamping) {
  engine.runFrames(1);
  EXPECT_NEAR(cam->transform().position().x, 0, 1e-4f);
  follow->damping = {0.5f, 0.5f};
  target->transform().setPosition(Vec3(10, 4, 0));
  engine.runFrames(1);
  float x1 = cam->transform().position().x;
  EXPECT_GT(x1, 0.1f);
  EXPECT_LT(x1, 2.0f);  // part of the way after one frame
  // Two more seconds must close all but 0.05 of the 10 units.
  engine.runUntil(engine.time().time + 2.0);
  EXPECT_NEAR(cam->transform().position().x, 10, 0.05f);
  EXPECT_NEAR(cam->transform().position().y, 4, 0.05f);

  // With no follow target the look-at target is followed.
  follow->follow = nullptr;
  Object* other = Object::create("Look");
  other->transform().setPosition(Vec3(-5, 0, 0));
  follow->lookAt = &other->transform();
  // No frame runs before the check, so the snap itself must move the camera, whatever the damping
  // of 0.5 set above.
  follow->snapToTarget();
  EXPECT_NEAR(cam->transform().position().x, -5, 1e-4f);
}

TEST_F(FollowCameraTest, TheConfinerKeepsTheWholeViewInsideItsArea) {
  struct Case {
    const char* name;
    std::vector<Bounds2D> areas;
  };
  const Case cases[] = {
      {"one wide box", {{{-20, -6}, {20, 8}}}},
      {"an L of two boxes", {{{-30, -5}, {0, 5}}, {{-10, -5}, {10, 25}}}},
      {"a box exactly the view's size", {{{-8.8889f, -5}, {8.8889f, 5}}}},
  };
  // The target wanders far outside every area and back, with the camera shaking.
  const Vec2 path[] = {{0, 0}, {50, 0}, {50, 50}, {-50, 50}, {-50, -50}, {3, 20}, {-25, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    follow->confiner.areas = c.areas;
    // The shake is on while the view is checked, so it too has to stay within the area; confining
    // only the followed point would let the view spill over the edge.
    follow->noiseAmplitude = 5;
    follow->damping = {0.3f, 0.3f};
    for (Vec2 p : path) {
      target->transform().setPosition(Vec3(p, 0));
      // Forty frames for each target check the way there as well as the resting place. ASSERT
      // stops at the first bad frame instead of repeating the failure for the rest of the walk.
      for (int f = 0; f < 40; ++f) {
        engine.runFrames(1);
        ASSERT_TRUE(viewInside(c.areas)) << "target " << p.x << "," << p.y << " frame " << f << " camera "
                                         << cam->transform().position().x << "," << cam->transform().position().y;
      }
    }
  }
}

TEST_F(FollowCameraTest, AViewLargerThanTheAreaIsCentredOnIt) {
  // The arguments are the areas, the wanted centre and the view's half size. Across, a view 16
  // wide cannot fit in 4, so x goes to the middle, 2. Upwards, a view 10 high in 40 leaves centres
  // from 5 to 35, so y stays at 30.
  Vec2 c = FollowCamera::confine({{{0, 0}, {4, 40}}}, {30, 30}, {8, 5});
  EXPECT_NEAR(c.x, 2, 1e-5f);
  EXPECT_NEAR(c.y, 30, 1e-5f);
  // With no areas the wanted centre comes back unchanged.
  Vec2 free = FollowCamera::confine({}, {30, 30}, {8, 5});
  EXPECT_EQ(free, Vec2(30, 30));
}

TEST_F(FollowCameraTest, NoiseShakesTheViewByAboutItsAmplitude) {
  engine.runFrames(1);
  follow->noiseAmplitude = 10;  // about a unit
  float maxOff = 0, sum = 0;
  for (int f = 0; f < 120; ++f) {
    engine.runFrames(1);
    // The target stays at the origin and nothing is damped, so the camera's distance from the
    // origin is the shake alone.
    float off = glm::length(cam->transform().position2());
    maxOff = std::max(maxOff, off);
    sum += off;
  }
  EXPECT_GT(sum / 120, 0.1f);
  EXPECT_LT(maxOff, 1.5f);
  // The shake must not build up in the followed position: one frame without it brings the camera
  // back to the target.
  follow->noiseAmplitude = 0;
  engine.runFrames(1);
  EXPECT_NEAR(glm::length(cam->transform().position2()), 0, 1e-4f);
}

}  // namespace
