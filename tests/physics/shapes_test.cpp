// Collider shapes as the world sees them, and the composite area's geometric questions.
// Counts the fixtures Box2D holds for a capsule.
#include <functional>

#include "engine/physics/physics_box2d.h"
#include "physics_fixture.h"

namespace phys_test {
namespace {

using eng::Physics2D;

class ShapeTest : public PhysicsTest {};

struct ShapeCase {
  const char* name;
  std::function<void(Object*)> add;
  float hitFromLeft;   // where a ray along y = `rayY` from the far left first meets the shape
  float rayY;
  Vec2 inside, outside;
};

TEST_F(ShapeTest, EachShapeMeetsRaysAndPointsWhereItIs) {
  using Capsule = eng::CapsuleCollider2D;
  const ShapeCase cases[] = {
      {"box", [](Object* o) { o->addComponent<eng::BoxCollider2D>(Vec2(2, 1)); }, -1.0f, 0, {0.9f, 0.4f}, {1.1f, 0}},
      {"circle", [](Object* o) { o->addComponent<eng::CircleCollider2D>(0.5f); }, -0.5f, 0, {0, 0.45f}, {0.4f, 0.4f}},
      {"vertical capsule, round end",
       [](Object* o) { o->addComponent<Capsule>(Vec2(1, 3), Capsule::Direction::Vertical); }, -0.5f, 0, {0, 1.45f},
       {0.45f, 1.45f}},
      {"vertical capsule, across its round end",
       [](Object* o) { o->addComponent<Capsule>(Vec2(1, 3), Capsule::Direction::Vertical); }, -0.3f, 1.4f, {0.3f, 1.35f},
       {0.38f, 1.35f}},
      {"horizontal capsule, through its end",
       [](Object* o) { o->addComponent<Capsule>(Vec2(4, 1), Capsule::Direction::Horizontal); }, -2.0f, 0,
       {-1.9f, 0}, {-1.9f, 0.4f}},
      {"capsule no longer than wide is a circle",
       [](Object* o) { o->addComponent<Capsule>(Vec2(1, 0.6f), Capsule::Direction::Vertical); }, -0.3f, 0,
       {0, 0.25f}, {0, 0.35f}},
      {"concave L polygon",
       [](Object* o) {
         o->addComponent<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
       },
       0.0f, 1.5f, {0.5f, 1.5f}, {1.5f, 1.5f}},
      {"polygon of ten corners (split for Box2D)",
       [](Object* o) {
         std::vector<Vec2> ring;
         for (int i = 0; i < 10; ++i) {
           float a = eng::kPi * 2 * i / 10;
           ring.push_back(Vec2(std::cos(a), std::sin(a)));
         }
         o->addComponent<eng::PolygonCollider2D>(ring);
       },
       -0.9026f, 0.3f, {0, 0.9f}, {0.9f, 0.9f}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    Object* o = Object::create("Shape");
    c.add(o);
    auto hit = Physics2D::raycast(Vec2(-10, c.rayY), Vec2(1, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, c.hitFromLeft, 0.02f);
    EXPECT_NE(Physics2D::overlapPoint(c.inside), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint(c.outside), nullptr);
    // One hit per collider, whatever it is made of.
    EXPECT_EQ(Physics2D::raycastAll(Vec2(-10, c.rayY), Vec2(1, 0)).size(), 1u);
  }
}

// A capsule is one fixture with the centre and spread of mass of a true capsule (its body's mass is
// set, so the spread per kilogram is what the shape decides).
TEST_F(ShapeTest, CapsuleIsOneFixtureShapedLikeACapsule) {
  using Capsule = eng::CapsuleCollider2D;
  struct Case {
    const char* name;
    Vec2 size;
    Capsule::Direction dir;
    Vec2 offset;
  };
  const Case cases[] = {
      {"a thigh", {0.172f, 0.522f}, Capsule::Direction::Vertical, {0, -0.2f}},
      {"a forearm, lying", {0.5f, 0.108f}, Capsule::Direction::Horizontal, {0.1f, 0}},
      {"nearly round", {1.0f, 1.1f}, Capsule::Direction::Vertical, {0, 0}},
      {"long and thin", {0.05f, 2.0f}, Capsule::Direction::Vertical, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    auto& w = e.subsystem<eng::PhysicsWorld>();
    Object* o = Object::create("Limb");
    o->transform().setPosition(Vec3(2, 3, 0));
    auto* rb = o->addComponent<eng::Rigidbody2D>();
    auto* col = o->addComponent<Capsule>(c.size, c.dir);
    col->setOffset(c.offset);
    w.flushColliders();
    const bool vertical = c.dir == Capsule::Direction::Vertical;
    const float r = (vertical ? c.size.x : c.size.y) * 0.5f;
    const float h = (vertical ? c.size.y : c.size.x) * 0.5f - r;
    int fixtures = 0;
    for (b2Body* b = eng::box2d(w).GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 1);
    // The true capsule: a 2r x 2h box and two half discs whose centroids sit 4r / 3pi beyond it.
    const float pi = eng::kPi, half = pi * r * r / 2, dc = 4 * r / (3 * pi);
    const float trueArea = 4 * r * h + pi * r * r;
    const float trueI = (2 * r) * (2 * h) * (4 * r * r + 4 * h * h) / 12 +
                        2 * (pi * r * r * r * r / 4 + half * (h * h + 2 * h * dc));
    EXPECT_NEAR(rb->inertia() / (trueI / trueArea), 1.0f, 0.03f);  // the body's mass is 1 kg
    const Vec2 centre = rb->worldCenterOfMass();
    EXPECT_NEAR(centre.x, 2 + c.offset.x, 1e-4f);
    EXPECT_NEAR(centre.y, 3 + c.offset.y, 1e-4f);
  }
}

TEST_F(ShapeTest, MirroredPolygonIsMirroredAboutItsObject) {
  Object* o = make("Blade", Vec2(5, 0));
  auto* poly = o->addComponent<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 1}});
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(5.5f, 0.2f)), poly);
  o->transform().setLocalScale(Vec3(-1, 1, 1));
  Physics2D::syncTransforms();
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(5.5f, 0.2f)), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(4.5f, 0.2f)), poly);
}

TEST_F(ShapeTest, DegeneratePolygonIsLeftOutWithoutHarm) {
  Object* o = make("Flat", Vec2(0, 0));
  o->addComponent<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
  o->addComponent<eng::BoxCollider2D>(Vec2(0, 1));
  step();
  EXPECT_FALSE(Physics2D::raycast(Vec2(-5, 0), Vec2(1, 0)));
}

class CompositeTest : public PhysicsTest {
 protected:
  // An L-shaped area of two boxes: [0,10] x [0,4] and [6,10] x [4,10], moved to (100, 0).
  eng::CompositeCollider2D* area() {
    Object* o = make("Camera_Bound", Vec2(100, 0));
    auto* c = o->addComponent<eng::CompositeCollider2D>();
    c->addBox(Vec2(5, 2), Vec2(10, 4));
    c->addBox(Vec2(8, 7), Vec2(4, 6));
    return c;
  }
};

TEST_F(CompositeTest, ContainsAndClosestPointAnswerForTheUnion) {
  auto* c = area();
  EXPECT_TRUE(c->containsPoint(Vec2(101, 1)));
  EXPECT_TRUE(c->containsPoint(Vec2(109, 9)));
  EXPECT_FALSE(c->containsPoint(Vec2(101, 9)));  // the missing corner of the L
  EXPECT_FALSE(c->containsPoint(Vec2(99, 1)));
  EXPECT_EQ(c->closestPoint(Vec2(103, 2)), Vec2(103, 2));
  Vec2 q = c->closestPoint(Vec2(102, 9));  // nearer the upper box's left side than the lower's top
  EXPECT_NEAR(q.x, 106, 1e-4f);
  EXPECT_NEAR(q.y, 9, 1e-4f);
  q = c->closestPoint(Vec2(95, -3));
  EXPECT_NEAR(q.x, 100, 1e-4f);
  EXPECT_NEAR(q.y, 0, 1e-4f);
  eng::Bounds2D b = c->bounds();
  EXPECT_EQ(b.min, Vec2(100, 0));
  EXPECT_EQ(b.max, Vec2(110, 10));
}

TEST_F(CompositeTest, OutlinesHoldThingsInsideAndSkipTheSharedEdge) {
  area();
  // A ball dropped inside the upper box falls through the edge both boxes share and rests on the
  // bottom of the area.
  Object* ball = make("Ball", Vec2(108, 9));
  ball->addComponent<eng::Rigidbody2D>();
  ball->addComponent<eng::CircleCollider2D>(0.25f);
  step(150);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
  // A ray from inside the area meets the outline from within.
  auto hit = Physics2D::raycast(Vec2(103, 2), Vec2(-1, 0), eng::kUnlimited, eng::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 100, 1e-3f);
}

TEST_F(CompositeTest, PolygonsModeIsSolid) {
  auto* c = area();
  c->setGeometryType(eng::CompositeCollider2D::GeometryType::Polygons);
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(109, 9)), c);
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(101, 9)), nullptr);
  auto hit = Physics2D::raycast(Vec2(90, 2), Vec2(1, 0));
  EXPECT_NEAR(hit.point.x, 100, 1e-3f);
}

}  // namespace
}  // namespace phys_test
