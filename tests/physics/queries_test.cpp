// Ray, line and circle queries against a real Box2D world.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using eng::Physics2D;
using eng::RaycastHit2D;

class QueryTest : public PhysicsTest {
 protected:
  // Three static boxes on the x axis at x = 3, 6, 9 (each 1 wide).
  void threeBoxes() {
    for (int i = 1; i <= 3; ++i) box("Limb" + std::to_string(i), Vec2(3.0f * i, 0), Vec2(1, 1), BodyType::Static);
  }
};

TEST_F(QueryTest, BufferOfTwoKeepsTheTwoNearestOfThree) {
  threeBoxes();
  std::array<RaycastHit2D, 2> hits;
  int n = Physics2D::raycastNonAlloc(Vec2(0, 0), Vec2(1, 0), hits);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].object->name, "Limb1");
  EXPECT_EQ(hits[1].object->name, "Limb2");
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hits[0].collider, hits[0].object->getComponent<eng::Collider>());
  EXPECT_EQ(hits[0].rigidbody, hits[0].object->getComponent<eng::Rigidbody2D>());
}

TEST_F(QueryTest, NearerWallTakesAPlaceInTheBuffer) {
  threeBoxes();
  box("Wall", Vec2(1.5f, 0), Vec2(0.2f, 4), BodyType::Static, false);
  std::array<RaycastHit2D, 2> hits;
  ASSERT_EQ(Physics2D::raycastNonAlloc(Vec2(0, 0), Vec2(1, 0), hits), 2);
  EXPECT_EQ(hits[0].object->name, "Wall");
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  EXPECT_EQ(hits[1].object->name, "Limb1");
}

TEST_F(QueryTest, AllHitsSortedAndFirstHitIsTheNearest) {
  threeBoxes();
  auto all = Physics2D::raycastAll(Vec2(12, 0), Vec2(-1, 0));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object->name, "Limb3");
  EXPECT_EQ(all[2].object->name, "Limb1");
  EXPECT_LT(all[0].distance, all[1].distance);
  RaycastHit2D first = Physics2D::raycast(Vec2(12, 0), Vec2(-1, 0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first.object->name, "Limb3");
  // A limited ray stops short of the boxes beyond its length.
  EXPECT_EQ(Physics2D::raycastAll(Vec2(0, 0), Vec2(1, 0), 6.0f).size(), 2u);
  EXPECT_FALSE(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0), 2.0f));
  EXPECT_FALSE(Physics2D::raycast(Vec2(0, 5), Vec2(1, 0)));
}

TEST_F(QueryTest, RayFromInsideReportsThatColliderFirstAtDistanceZero) {
  threeBoxes();
  // Pressed against the muzzle: the ray starts inside Limb1.
  std::array<RaycastHit2D, 2> hits;
  ASSERT_EQ(Physics2D::raycastNonAlloc(Vec2(3.2f, 0.1f), Vec2(1, 0), hits), 2);
  EXPECT_EQ(hits[0].object->name, "Limb1");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vec2(3.2f, 0.1f));
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
  EXPECT_EQ(hits[1].object->name, "Limb2");
  RaycastHit2D first = Physics2D::raycast(Vec2(3.2f, 0.1f), Vec2(1, 0));
  EXPECT_EQ(first.object->name, "Limb1");
  // Reported once, not again where the ray leaves it.
  EXPECT_EQ(Physics2D::raycastAll(Vec2(3.2f, 0.1f), Vec2(1, 0)).size(), 3u);
}

TEST_F(QueryTest, UnlimitedRayHitsFarAwayPrecisely) {
  box("Far", Vec2(5000, 0), Vec2(2, 2), BodyType::Static, false);
  RaycastHit2D h = Physics2D::raycast(Vec2(0, 0), Vec2(1, 0));
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.distance, 4999.0f, 0.01f);
  EXPECT_EQ(h.fraction, 0.0f);
  RaycastHit2D limited = Physics2D::raycast(Vec2(0, 0), Vec2(2, 0), 10000.0f);
  EXPECT_NEAR(limited.fraction, 0.4999f, 1e-4f);
}

TEST_F(QueryTest, LayerMaskFiltersAndTriggersAreSeen) {
  Object* a = box("OnLayer8", Vec2(2, 0), Vec2(1, 1), BodyType::Static, false);
  a->setLayer(8);
  Object* t = box("Trigger", Vec2(1, 0), Vec2(0.5f, 1), BodyType::Static, false);
  t->getComponent<eng::Collider>()->setTrigger(true);
  Object* ignored = box("IgnoreRaycast", Vec2(0.5f, 0), Vec2(0.2f, 1), BodyType::Static, false);
  ignored->setLayer(2);
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0), eng::kUnlimited, eng::layerBit(8)).object, a);
  // The default mask leaves out "Ignore Raycast" but sees triggers.
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0)).object, t);
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0), eng::kUnlimited, eng::kAllLayers).object, ignored);
  EXPECT_FALSE(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0), eng::kUnlimited, eng::layerBit(9)));
  // A layer change counts at once for queries.
  a->setLayer(9);
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0), eng::kUnlimited, eng::layerBit(9)).object, a);
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
  threeBoxes();
  EXPECT_FALSE(Physics2D::linecast(Vec2(0, 0), Vec2(2, 0)));
  RaycastHit2D h = Physics2D::linecast(Vec2(0, 0), Vec2(4, 0));
  ASSERT_TRUE(h);
  EXPECT_EQ(h.object->name, "Limb1");
  EXPECT_NEAR(h.fraction, 2.5f / 4.0f, 1e-4f);
  EXPECT_EQ(Physics2D::linecastAll(Vec2(0, 0), Vec2(7, 0)).size(), 2u);
  // A line of no length inside a box still finds it.
  EXPECT_EQ(Physics2D::linecast(Vec2(3, 0), Vec2(3, 0)).object->name, "Limb1");
}

TEST_F(QueryTest, CircleAndPointOverlaps) {
  threeBoxes();
  eng::Collider* c = Physics2D::overlapCircle(Vec2(3.9f, 0), 0.5f);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->object()->name, "Limb1");
  EXPECT_EQ(Physics2D::overlapCircle(Vec2(4.1f, 0), 0.5f), nullptr);
  EXPECT_EQ(Physics2D::overlapCircleAll(Vec2(6, 0), 3.2f).size(), 3u);
  EXPECT_EQ(Physics2D::overlapCircleAll(Vec2(6, 0), 3.2f, eng::layerBit(5)).size(), 0u);
  std::array<eng::Collider*, 1> one{};
  EXPECT_EQ(Physics2D::overlapCircleNonAlloc(Vec2(6, 0), 3.2f, one), 1);
  c = Physics2D::overlapPoint(Vec2(9.4f, 0.4f));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->object()->name, "Limb3");
  EXPECT_EQ(Physics2D::overlapPoint(Vec2(9.6f, 0)), nullptr);
}

TEST_F(QueryTest, BadInputsFindNothing) {
  threeBoxes();
  EXPECT_FALSE(Physics2D::raycast(Vec2(0, 0), Vec2(0, 0)));
  EXPECT_FALSE(Physics2D::raycast(Vec2(NAN, 0), Vec2(1, 0)));
  EXPECT_FALSE(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0), -1.0f));
  EXPECT_EQ(Physics2D::overlapCircle(Vec2(3, 0), NAN), nullptr);
  std::span<RaycastHit2D> none;
  EXPECT_EQ(Physics2D::raycastNonAlloc(Vec2(0, 0), Vec2(1, 0), none), 0);
}

TEST_F(QueryTest, SwitchedOffCollidersAreNotFound) {
  threeBoxes();
  Object* first = engine.findByName("Limb1");
  first->setActive(false);
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0)).object->name, "Limb2");
  first->setActive(true);
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0)).object->name, "Limb1");
  first->getComponent<eng::Collider>()->setEnabled(false);
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0)).object->name, "Limb2");
  engine.destroy(engine.findByName("Limb2"));
  step();
  EXPECT_EQ(Physics2D::raycast(Vec2(0, 0), Vec2(1, 0)).object->name, "Limb3");
}

// The solids a particle system gathers for its step must stay those the whole world holds while
// colliders come, move, change and go between steps: after each change in play, a segment tested
// against the gathered solids hits what a ray through Box2D's whole tree hits.
class SolidsTest : public PhysicsTest {
 protected:
  static constexpr eng::LayerMask kMask = eng::layerBit(0) | eng::layerBit(3);

  // Hit along the segment through the gathered solids, checked against the whole world's answer;
  // the name of what it hit ("" for nothing).
  std::string hitAlong(Vec2 a, Vec2 b) {
    std::vector<eng::SolidShape*> solids;
    world.solidsIn(Vec2(-1, -3), Vec2(9, 3), kMask, solids);
    RaycastHit2D among, whole;
    const bool hit = world.firstSolidHitAmong(solids, a, b, among);
    EXPECT_EQ(hit, world.firstSolidHit(a, b, kMask, whole));
    if (!hit) return "";
    EXPECT_EQ(among.collider, whole.collider);
    EXPECT_NEAR(among.point.x, whole.point.x, 1e-5f);
    EXPECT_NEAR(among.point.y, whole.point.y, 1e-5f);
    EXPECT_NEAR(among.normal.x, whole.normal.x, 1e-5f);
    return among.object->name;
  }
};

TEST_F(SolidsTest, GatheredSolidsFollowCollidersAddedMovedSwitchedAndDestroyedInPlay) {
  Object* street = ground(-1);
  street->setLayer(3);
  Object* wall = nullptr;
  Object* crate = nullptr;
  std::vector<Object*> crowd;
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* across;  // what the segment (0, 0) -> (8, 0) hits after it
  };
  const std::vector<Change> changes = {
      {"the street alone", [] {}, ""},
      {"a wall built", [&] { wall = box("Wall", Vec2(3, 0), Vec2(1, 4), BodyType::Static, false); }, "Wall"},
      {"the wall moved", [&] { wall->transform().setPosition(Vec3(5, 0, 0)); }, "Wall"},
      {"the wall widened", [&] { get<eng::BoxCollider2D>(wall)->setSize(Vec2(3, 4)); }, "Wall"},
      {"the wall onto a layer not asked for", [&] { wall->setLayer(5); }, ""},
      {"the wall back onto the default layer", [&] { wall->setLayer(0); }, "Wall"},
      {"the wall a trigger", [&] { get<eng::Collider>(wall)->setTrigger(true); }, ""},
      {"the wall solid again", [&] { get<eng::Collider>(wall)->setTrigger(false); }, "Wall"},
      {"the wall switched off", [&] { get<eng::Collider>(wall)->setEnabled(false); }, ""},
      {"the wall switched on", [&] { get<eng::Collider>(wall)->setEnabled(true); }, "Wall"},
      {"a crate before it",
       [&] {
         crate = box("Crate", Vec2(2, 0), Vec2(0.5f, 0.5f), BodyType::Dynamic);
         get(crate)->setGravityScale(0);
       },
       "Crate"},
      {"the crate's body out of the simulation", [&] { get(crate)->setSimulated(false); }, "Wall"},
      {"the crate's body back", [&] { get(crate)->setSimulated(true); }, "Crate"},
      {"the crate lifted by its body", [&] { get(crate)->setPosition(Vec2(2, 2.5f)); }, "Wall"},
      {"the crate put back and made static",
       [&] {
         get(crate)->setPosition(Vec2(2, 0));
         get(crate)->setBodyType(BodyType::Static);
       },
       "Crate"},
      {"the wall destroyed and the crate gone",
       [&] {
         engine.destroy(wall);
         engine.destroy(crate);
       },
       ""},
      {"a crowd on the default layer, a limb on the line",
       [&] {
         for (int i = 0; i < 100; ++i)
           crowd.push_back(box("Limb" + std::to_string(i), Vec2(1.0f + 0.07f * i, 0.3f * (i % 7 - 3)),
                               Vec2(0.05f, 0.05f), BodyType::Dynamic));
         for (Object* limb : crowd) get(limb)->setGravityScale(0);
       },
       "Limb3"},
      {"the crowd destroyed",
       [&] {
         for (Object* limb : crowd) engine.destroy(limb);
       },
       ""},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    // Between steps (where a layer, a trigger or a switch acts at once and a move waits for the
    // step), then after the step that takes every change in.
    hitAlong(Vec2(0, 0), Vec2(8, 0));
    hitAlong(Vec2(1, 2), Vec2(1.5f, -2));  // down onto the street, through whatever stands there
    step();
    EXPECT_EQ(hitAlong(Vec2(0, 0), Vec2(8, 0)), c.across);
    EXPECT_EQ(hitAlong(Vec2(1, 2), Vec2(1.5f, -2)).empty(), false);
  }
}

}  // namespace
}  // namespace phys_test
