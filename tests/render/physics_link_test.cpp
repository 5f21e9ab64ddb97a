// The render module against real physics colliders: particle collisions through the physics
// world's ray casts, and a composite collider as the follow camera's confining area.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/composite_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"

namespace {

using eng::Object;
using eng::ParticleCollision;
using eng::ParticleSystem;
using eng::Vec2;
using eng::Vec3;

// Collects what the system's object is told, counting the reports apart from the events, since one
// report can cover several hits in the same step.
struct Splatter : eng::Component {
  std::vector<ParticleCollision> events, scratch;
  int reports = 0;
  void onParticleCollision(const ParticleCollision& c) override {
    ++reports;
    c.system->getCollisionEvents(c.other, scratch);
    events.insert(events.end(), scratch.begin(), scratch.end());
  }
};

// Sets up the physics world next to the render world, so that casts meet real colliders; unlike
// the particle tests, it assigns no colliders by hand. The screen size gives the camera test its
// 16:9 view.
class PhysicsLink : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.subsystem<eng::PhysicsWorld>();
    auto& w = eng::RenderWorld::of(engine);
    w.screenWidth = 1920;
    w.screenHeight = 1080;
  }
  eng::Engine engine;
};

TEST_F(PhysicsLink, ABurstAgainstAWallColliderReportsEachHitWithItsPointAndObject) {
  Object* wall = Object::create("Wall");
  wall->transform().setPosition(Vec3(3, 0, 0));
  wall->addComponent<eng::BoxCollider2D>(Vec2(1, 10));  // its face at x = 2.5
  Object* trigger = Object::create("Trigger Area");
  trigger->transform().setPosition(Vec3(1.5f, 0, 0));
  trigger->addComponent<eng::BoxCollider2D>(Vec2(0.5f, 10))->setTrigger(true);  // not a wall
  Object* source = Object::create("Limb");  // the particles start inside it and leave it
  source->addComponent<eng::CircleCollider2D>(0.3f);

  auto* ps = Object::create("Blood")->addComponent<ParticleSystem>();
  ps->emission.rateOverTime = 0;  // only the burst below
  ps->main.simulationSpace = eng::SimulationSpace::World;
  ps->main.startSpeed = {4, 8};
  ps->main.startLifetime = 3;
  ps->shape.angle = 20;
  ps->shape.radius = 0;
  ps->randomSeed = 3;
  ps->transform().setEulerAngles(Vec3(0, 90, 0));
  ps->collision.enabled = true;
  ps->collision.lifetimeLoss = 1;
  ps->collision.sendCollisionMessages = true;
  auto* splat = ps->object()->addComponent<Splatter>();
  ps->emit(16);
  // The slowest particle, 4 units a second at 20 degrees off the axis, makes 3.76 along x and
  // covers the 2.5 units in about 0.67 s, well within this time and its 3 s lifetime.
  engine.runUntil(1.5);

  ASSERT_EQ(splat->events.size(), 16u);
  for (const ParticleCollision& e : splat->events) {
    // A particle dies at its first hit, so one stopped by the trigger or by the circle it starts
    // in would still give an event, but with the wrong object.
    EXPECT_EQ(e.other, wall);
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(e.collider, nullptr);
    EXPECT_EQ(e.collider->object(), wall);
    EXPECT_NEAR(e.intersection.x, 2.5f, 1e-3f);
    EXPECT_NEAR(e.normal.x, -1.0f, 1e-3f);
  }
  EXPECT_LE(splat->reports, 16);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(PhysicsLink, ACompositeColliderConfinesTheFollowCamera) {
  // The camera is left untagged; being the only one, it is still the main camera.
  auto* cam = Object::create("Main Camera")->addComponent<eng::Camera>();
  cam->orthographicSize = 5;
  Object* bound = Object::create("Camera_Bound");
  auto* area = bound->addComponent<eng::CompositeCollider2D>();
  area->addBox({0, 0}, {40, 14});  // x -20..20, y -7..7
  Object* target = Object::create("Camera_Follow");
  auto* follow = Object::create("Follow Camera")->addComponent<eng::FollowCamera>();
  follow->follow = &target->transform();
  follow->damping = {0, 0};
  // The area comes from the collider instead of a list of boxes.
  follow->confiner.boundingShape = area;
  const float halfW = cam->halfWidth();
  // With a half width of 8.89, the centre may range over x -11.11 to 11.11 and y -2 to 2. The
  // first target is held at the right edge and the second in the bottom left corner. The third
  // lies inside and must stay last, as the checks after the loop read where it left the camera.
  for (Vec2 p : {Vec2(100, 0), Vec2(-100, -100), Vec2(3, 1)}) {
    target->transform().setPosition(Vec3(p, 0));
    // Without damping, one frame takes the camera all the way to its confined place.
    engine.runFrames(1);
    Vec2 c = cam->transform().position2();
    EXPECT_LE(c.x + halfW, 20 + 1e-3f);
    EXPECT_GE(c.x - halfW, -20 - 1e-3f);
    EXPECT_LE(c.y + 5, 7 + 1e-3f);
    EXPECT_GE(c.y - 5, -7 - 1e-3f);
  }
  EXPECT_NEAR(cam->transform().position().x, 3, 1e-4f);  // inside: followed exactly
  EXPECT_NEAR(cam->transform().position().y, 1, 1e-4f);
}

}  // namespace
