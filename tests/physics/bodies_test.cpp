// Bodies: forces, mass, rotation moves, and how bodies and transforms follow each other.
// The engine's Box2D world is looked into to check what it holds.
#include <cmath>

#include "engine/physics/physics_box2d.h"
#include "physics_fixture.h"

namespace phys_test {
namespace {

using eng::ForceMode;
using eng::Physics2D;
using eng::Rigidbody2D;

class BodyTest : public PhysicsTest {};

struct PushCase {
  const char* name;
  ForceMode mode;
  float push;
  float mass;
  float expected;  // m/s after one step
};

TEST_F(BodyTest, ForcesAndImpulsesChangeVelocityAsTheyShould) {
  const PushCase cases[] = {
      {"force 400 on 1 kg", ForceMode::Force, 400, 1, 8},
      {"force 400 on 2 kg", ForceMode::Force, 400, 2, 4},
      {"force 400 on a limb of 1000 kg", ForceMode::Force, 400, 1000, 0.008f},
      {"impulse 4 on 2 kg", ForceMode::Impulse, 4, 2, 2},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    Object* o = Object::create("Body");
    auto* rb = o->addComponent<Rigidbody2D>();
    o->addComponent<eng::BoxCollider2D>();
    rb->setGravityScale(0);
    rb->setMass(c.mass);
    rb->addForce(Vec2(c.push, 0), c.mode);
    e.frame(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    // Applied in that step only.
    e.frame(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
  }
}

TEST_F(BodyTest, TorqueAndAngularImpulseTurnByTheInertia) {
  Object* o = make("Spinner", Vec2(0, 0));
  auto* rb = o->addComponent<Rigidbody2D>();
  o->addComponent<eng::BoxCollider2D>(Vec2(1, 1));
  rb->setGravityScale(0);
  rb->setAngularDamping(0);
  rb->setMass(3);
  step();  // the collider joins the body at the first step
  EXPECT_NEAR(rb->inertia(), 3.0f / 6.0f, 1e-4f);  // m (w^2 + h^2) / 12
  rb->addAngularImpulse(0.5f);
  step();
  EXPECT_NEAR(rb->angularVelocity(), 1.0f * eng::kRad2Deg, 1e-2f);
  rb->addTorque(25.0f);  // 25 x 0.02 / 0.5 = 1 rad/s more
  step();
  EXPECT_NEAR(rb->angularVelocity(), 2.0f * eng::kRad2Deg, 1e-2f);
}

TEST_F(BodyTest, MoveRotationReachesTheAngleInOneStep) {
  Object* o = make("Limb", Vec2(0, 0));
  auto* rb = o->addComponent<Rigidbody2D>();
  o->addComponent<eng::BoxCollider2D>();
  rb->setGravityScale(0);
  step();
  rb->moveRotation(30);
  step();
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(o->transform().angle(), 30.0f, 1e-3f);
  rb->moveRotation(-10);
  step();
  EXPECT_NEAR(rb->rotation(), -10.0f, 1e-3f);
}

TEST_F(BodyTest, DynamicBodyDrivesItsTransformAndCodeMovesTeleport) {
  Object* o = make("Falling", Vec2(0, 10));
  auto* rb = o->addComponent<Rigidbody2D>();
  o->addComponent<eng::BoxCollider2D>();
  step(10);
  EXPECT_LT(o->transform().position().y, 10.0f);
  EXPECT_NEAR(o->transform().position().y, rb->position().y, 1e-5f);
  float vy = rb->velocity().y;
  o->transform().setPosition(Vec3(5, 20, 0));
  step();
  // Teleported, then one step of motion; the velocity is kept.
  EXPECT_NEAR(rb->position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 20.0f + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, vy - 9.81f * 0.02f, 1e-3f);
}

TEST_F(BodyTest, SleepingBodyWakesWhenMovedByCode) {
  ground();
  Object* o = box("Crate", Vec2(0, 0.5f), Vec2(1, 1), BodyType::Dynamic);
  auto* rb = get(o);
  step(150);
  ASSERT_FALSE(rb->isAwake());
  o->transform().setPosition(Vec3(0, 5, 0));
  step(5);
  EXPECT_TRUE(rb->isAwake());
  EXPECT_LT(rb->position().y, 5.0f);
}

TEST_F(BodyTest, ColliderWithoutBodyJoinsItsAncestorsBody) {
  Object* parent = box("Parent", Vec2(0, 10), Vec2(1, 1), BodyType::Dynamic);
  Object* child = box("Hand", Vec2(2, 10), Vec2(0.5f, 0.5f), BodyType::Static, false, parent);
  step();
  auto* col = child->getComponent<eng::Collider>();
  EXPECT_EQ(col->attachedRigidbody(), get(parent));
  // The centre of mass moves towards the child shape.
  EXPECT_GT(get(parent)->worldCenterOfMass().x, 0.1f);
  step(24);
  // It falls with the body and the query sees it where it is now.
  float y = parent->transform().position().y;
  EXPECT_LT(y, 9.0f);
  auto hit = Physics2D::raycast(Vec2(2, 20), Vec2(0, -1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, col);
  EXPECT_NEAR(hit.point.y, y + 0.25f, 0.02f);
  EXPECT_EQ(hit.rigidbody, get(parent));
}

TEST_F(BodyTest, ReparentedColliderJoinsItsNewAncestorsBody) {
  Object* left = box("Left", Vec2(-5, 0), Vec2(1, 1), BodyType::Kinematic);
  Object* right = box("Right", Vec2(5, 0), Vec2(1, 1), BodyType::Kinematic);
  Object* blade = box("Blade", Vec2(-4, 0), Vec2(0.5f, 0.5f), BodyType::Static, false, left);
  auto* col = blade->getComponent<eng::Collider>();
  step();
  EXPECT_EQ(col->attachedRigidbody(), get(left));
  blade->setParent(right);  // keeps its world pose
  step();
  EXPECT_EQ(col->attachedRigidbody(), get(right));
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(-4, 0)), col);
  right->transform().setPosition(Vec3(5, 3, 0));
  step();
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(-4, 3)), col);
  blade->setParent(nullptr);
  step();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(-4, 3)), col);
  // A body added later takes the collider over.
  auto* own = blade->addComponent<Rigidbody2D>();
  step();
  EXPECT_EQ(col->attachedRigidbody(), own);
  EXPECT_LT(own->position().y, 3.0f);
}

TEST_F(BodyTest, MovingAChildColliderByCodeReshapesItsBody) {
  Object* parent = box("Parent", Vec2(0, 0), Vec2(1, 1), BodyType::Kinematic);
  Object* child = box("Blade", Vec2(2, 0), Vec2(0.5f, 0.5f), BodyType::Static, false, parent);
  step();
  child->transform().setLocalPosition(Vec3(4, 0, 0));
  step();
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(2, 0)), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(4, 0)), child->getComponent<eng::Collider>());
}

TEST_F(BodyTest, PhysicsPosesMoveNoOtherBodyButCodeMovesTeleportTheWholeSubtree) {
  Object* parent = box("Parent", Vec2(0, 10), Vec2(1, 1), BodyType::Dynamic);
  Object* child = box("Floating", Vec2(3, 10), Vec2(1, 1), BodyType::Dynamic, true, parent);
  get(child)->setGravityScale(0);
  step(25);
  // The parent fell; its written pose did not drag the floating child along.
  EXPECT_LT(parent->transform().position().y, 9.0f);
  EXPECT_NEAR(child->transform().position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(get(child)->position().y, 10.0f, 1e-4f);
  // Moving the parent by code teleports the child body with it.
  Vec3 p = parent->transform().position();
  parent->transform().setPosition(p + Vec3(0, 20, 0));
  step();
  EXPECT_NEAR(get(child)->position().y, 30.0f, 1e-3f);
  EXPECT_NEAR(get(child)->position().x, 3.0f, 1e-3f);
}

// A body learns of code moves above it without walking to the root each step, so what it watches
// must follow it when it changes parents or leaves the world for a while.
TEST_F(BodyTest, CodeMovesAboveTeleportAfterReparentingAndWhileOutOfTheWorld) {
  Object* oldParent = make("Old", Vec2(0, 0));
  Object* newParent = make("New", Vec2(10, 0));
  Object* b = box("Floating", Vec2(1, 5), Vec2(1, 1), BodyType::Dynamic, true, oldParent);
  get(b)->setGravityScale(0);
  step();
  b->setParent(newParent);  // keeps the world pose
  step();
  // The old parent no longer carries it; the new one does, a level deeper too.
  oldParent->transform().setPosition(Vec3(0, 50, 0));
  step();
  EXPECT_NEAR(get(b)->position().y, 5.0f, 1e-3f);
  Object* top = make("Top", Vec2(0, 0));
  newParent->setParent(top);
  step();
  top->transform().setPosition(Vec3(0, 7, 0));
  step();
  EXPECT_NEAR(get(b)->position().y, 12.0f, 1e-3f);
  EXPECT_NEAR(get(b)->position().x, 1.0f, 1e-3f);
  // Moved from above while its body is off: it starts again where its transform is.
  get(b)->setEnabled(false);
  step();
  top->transform().setPosition(Vec3(0, 20, 0));
  step();
  get(b)->setEnabled(true);
  step();
  EXPECT_NEAR(get(b)->position().y, 25.0f, 1e-3f);
}

TEST_F(BodyTest, NestedBodiesWriteTheirPosesParentFirst) {
  // Both fall; the child's pose must be its own body's, not the parent's move on top of it.
  Object* parent = box("Upper", Vec2(0, 10), Vec2(1, 1), BodyType::Dynamic);
  Object* child = box("Lower", Vec2(0, 8), Vec2(1, 1), BodyType::Dynamic, true, parent);
  get(child)->setGravityScale(2);
  step(20);
  EXPECT_NEAR(child->transform().position().y, get(child)->position().y, 1e-4f);
  EXPECT_NEAR(parent->transform().position().y, get(parent)->position().y, 1e-4f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransform) {
  Object* hand = make("Hand", Vec2(0, 0));
  Object* weapon = box("Weapon", Vec2(1, 0), Vec2(1, 0.2f), BodyType::Kinematic, true, hand);
  step();
  hand->transform().setPosition(Vec3(3, 2, 0));
  hand->transform().setAngle(90);
  step();
  EXPECT_NEAR(get(weapon)->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(get(weapon)->position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(std::remainder(get(weapon)->rotation() - 90.0f, 360.0f), 0.0f, 1e-3f);
  // Carried by a falling dynamic body, it follows too (a step behind).
  Object* carrier = box("Carrier", Vec2(10, 10), Vec2(1, 1), BodyType::Dynamic);
  Object* plate = box("Plate", Vec2(10, 11), Vec2(0.5f, 0.5f), BodyType::Kinematic, true, carrier);
  step(20);
  float y = carrier->transform().position().y;
  step();
  EXPECT_NEAR(get(plate)->position().y - y, 1.0f, 1e-3f);
}

TEST_F(BodyTest, BodyTypeAndSimulationSwitches) {
  ground();
  Object* o = box("Weapon", Vec2(0, 3), Vec2(1, 0.2f), BodyType::Kinematic);
  auto* rb = get(o);
  step(10);
  EXPECT_NEAR(rb->position().y, 3.0f, 1e-5f);
  rb->setKinematic(false);
  step(10);
  EXPECT_LT(rb->position().y, 3.0f);
  rb->setSimulated(false);
  float y = rb->position().y;
  step(10);
  EXPECT_EQ(rb->position().y, y);
  EXPECT_EQ(Physics2D::overlapPoint(rb->position()), nullptr);
  rb->setSimulated(true);
  step(10);
  EXPECT_LT(rb->position().y, y);
}

TEST_F(BodyTest, DeactivatingOrDestroyingTakesBodiesOut) {
  Object* o = box("Crate", Vec2(0, 0), Vec2(1, 1), BodyType::Dynamic);
  get(o)->setGravityScale(0);
  step();
  ASSERT_EQ(world.bodyCount(), 1u);
  o->setActive(false);
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(0, 0)), nullptr);
  o->transform().setPosition(Vec3(5, 0, 0));
  o->setActive(true);
  step();
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_NEAR(get(o)->position().x, 5.0f, 1e-4f);
  engine.destroy(o);
  step();
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(eng::box2d(world).GetBodyCount(), 1);  // only the world's own anchor body
}

TEST_F(BodyTest, DestroyingOnlyTheBodyLeavesAStaticCollider) {
  Object* o = box("Limb", Vec2(0, 0), Vec2(1, 1), BodyType::Dynamic);
  step();
  engine.destroy(get(o));
  step();  // the body goes at the end of this frame
  float y = o->transform().position().y;
  step(5);
  auto* col = o->getComponent<eng::Collider>();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_TRUE(col->inWorld());
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(0, y)), col);
  EXPECT_EQ(o->transform().position().y, y);
}

TEST_F(BodyTest, ScaleAndOffsetShapeTheCollider) {
  Object* o = box("Scaled", Vec2(0, 0), Vec2(1, 1), BodyType::Static, false);
  o->transform().setLocalScale(Vec3(2, 3, 1));
  auto* col = o->getComponent<eng::BoxCollider2D>();
  col->setOffset(Vec2(1, 0));
  eng::Bounds2D b = col->bounds();
  EXPECT_EQ(b.size(), Vec2(0));  // not in the world until the next step or query
  EXPECT_TRUE(Physics2D::overlapPoint(Vec2(2.9f, 1.4f)));
  b = col->bounds();
  EXPECT_NEAR(b.min.x, 1.0f, 0.02f);
  EXPECT_NEAR(b.max.x, 3.0f, 0.02f);
  EXPECT_NEAR(b.max.y, 1.5f, 0.02f);
  // A scale change by code reshapes it at the next step.
  o->transform().setLocalScale(Vec3(1, 1, 1));
  step();
  EXPECT_FALSE(Physics2D::overlapPoint(Vec2(2.9f, 1.4f)));
  EXPECT_TRUE(Physics2D::overlapPoint(Vec2(1.4f, 0.4f)));
}

}  // namespace
}  // namespace phys_test
