// A renewed world (a fresh Box2D world taking over the bodies, fixtures and joints) carries on as
// the old one would have: poses, motion, sleep, joints, touching pairs and queries.
// The Box2D worlds before and after a renewal are looked into to count what each holds.
#include <cmath>

#include "engine/physics/physics_box2d.h"
#include "physics_fixture.h"

namespace phys_test {
namespace {

using eng::HingeJoint2D;
using eng::Rigidbody2D;

// A small world with one of everything a kept object may hold: a body asleep on the ground, one
// sliding along it, one swinging on a hinge from a static post, one in a trigger, one falling
// through the ground it ignores.
struct Outcome {
  std::vector<std::string> log;
  std::vector<Vec2> positions;
  std::vector<float> angles;
  bool restingAsleep = false;
  int joints = 0;
  int contactsRightAfter = -1;
  size_t contactsBefore = 0, contactsAfter = 0;
  std::string rayHit;
  float bobRadius = 0, ignoredY = 0;
};

Outcome play(bool renew) {
  std::vector<std::string> log;  // before the engine: objects still report while it is torn down
  eng::Engine engine;
  auto& world = engine.subsystem<eng::PhysicsWorld>();
  Outcome out;
  std::vector<Object*> bodies;
  auto box = [&](const char* name, Vec2 pos, Vec2 size, BodyType type, bool withBody = true) {
    Object* o = Object::create(name);
    o->transform().setPosition(Vec3(pos, 0));
    if (withBody) o->addComponent<Rigidbody2D>(type);
    o->addComponent<eng::BoxCollider2D>(size);
    return o;
  };
  Object *resting, *bob, *ignored;
  {
    eng::BuildScope scope;
    Object* g = box("Ground", Vec2(0, -0.5f), Vec2(100, 1), BodyType::Static, false);
    resting = box("Resting", Vec2(-6, 0.5f), Vec2(1, 1), BodyType::Dynamic);
    resting->addComponent<Recorder>(&log, "resting");
    Object* sliding = box("Sliding", Vec2(-2, 0.25f), Vec2(0.5f, 0.5f), BodyType::Dynamic);
    sliding->getComponent<Rigidbody2D>()->setVelocity(Vec2(3, 0));
    Object* post = box("Post", Vec2(10, 6), Vec2(0.2f, 0.2f), BodyType::Static);
    bob = box("Bob", Vec2(12, 6), Vec2(0.3f, 0.3f), BodyType::Dynamic);
    auto* hinge = bob->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(post->getComponent<Rigidbody2D>());
    hinge->setAnchor(Vec2(-2, 0));
    Object* zone = box("Zone", Vec2(20, 1), Vec2(2, 2), BodyType::Static, false);
    zone->getComponent<eng::BoxCollider2D>()->setTrigger(true);
    zone->addComponent<Recorder>(&log, "zone");
    Object* inside = box("Inside", Vec2(20, 0.5f), Vec2(0.4f, 0.4f), BodyType::Dynamic);
    ignored = box("Ignored", Vec2(30, 3), Vec2(0.4f, 0.4f), BodyType::Dynamic);
    world.ignoreCollision(g->getComponent<eng::Collider>(), ignored->getComponent<eng::Collider>());
    bodies = {resting, sliding, bob, inside, ignored};
  }
  for (int i = 0; i < 60; ++i) engine.frame(kStep);
  out.restingAsleep = !resting->getComponent<Rigidbody2D>()->isAwake();
  out.contactsBefore = static_cast<size_t>(eng::box2d(world).GetContactCount());
  if (renew) {
    world.renew();
    out.restingAsleep = !resting->getComponent<Rigidbody2D>()->isAwake();
    out.joints = eng::box2d(world).GetJointCount();
    out.contactsRightAfter = eng::box2d(world).GetContactCount();
    // Queries see the new fixtures at once.
    eng::RaycastHit2D hit = world.raycast(Vec2(-6, 5), Vec2(0, -1), 10, eng::kAllLayers);
    out.rayHit = hit.collider ? hit.collider->object()->name : "";
  }
  log.clear();
  for (int i = 0; i < 100; ++i) engine.frame(kStep);
  out.log = log;
  out.contactsAfter = static_cast<size_t>(eng::box2d(world).GetContactCount());
  for (Object* o : bodies) {
    out.positions.push_back(o->transform().position2());
    out.angles.push_back(o->transform().angle());
  }
  out.bobRadius = glm::length(bob->transform().position2() - Vec2(10, 6));
  out.ignoredY = ignored->transform().position().y;
  return out;
}

TEST(RenewTest, TheRenewedWorldCarriesOnAsTheOldOneWould) {
  const Outcome plain = play(false);
  const Outcome renewed = play(true);
  ASSERT_TRUE(plain.restingAsleep) << "the scene wants a sleeping body";
  EXPECT_TRUE(renewed.restingAsleep) << "sleep is kept";
  EXPECT_EQ(renewed.joints, 1);
  EXPECT_EQ(renewed.contactsRightAfter, static_cast<int>(plain.contactsBefore)) << "the touching pairs' contacts are back at once";
  EXPECT_EQ(renewed.rayHit, "Resting");
  EXPECT_EQ(renewed.contactsAfter, plain.contactsAfter);
  ASSERT_EQ(renewed.positions.size(), plain.positions.size());
  for (size_t i = 0; i < plain.positions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(glm::length(renewed.positions[i] - plain.positions[i]), 0.01f);
    EXPECT_NEAR(renewed.angles[i], plain.angles[i], 1.0f);
  }
  EXPECT_LT(renewed.ignoredY, -3.0f) << "the ignored pair is still ignored";
  EXPECT_NEAR(renewed.bobRadius, 2.0f, 0.02f) << "the hinge holds";
  // Touching pairs went on: no ends, no second begins, the stays keep coming.
  EXPECT_EQ(renewed.log, plain.log);
  EXPECT_EQ(countOf(renewed.log, "resting exit Ground"), 0);
  EXPECT_EQ(countOf(renewed.log, "zone texit Inside"), 0);
  EXPECT_GT(countOf(renewed.log, "zone tstay Inside"), 0);
  EXPECT_GT(countOf(renewed.log, "resting stay Ground"), 0);
}

TEST(RenewTest, ASceneLoadRenewsOnlyAfterACrowd) {
  struct Case {
    size_t renewAfter;
    uint64_t renewals;
  };
  for (Case c : {Case{2, 1}, Case{100000, 0}}) {
    SCOPED_TRACE(c.renewAfter);
    std::vector<std::string> events;  // before the engine: objects still report while it is torn down
    eng::Engine e;
    eng::PhysicsWorld& w = e.subsystem<eng::PhysicsWorld>();
    w.renewAfterContacts = c.renewAfter;
    Object* platform = nullptr;
    Object* crate = nullptr;
    e.scenes().add("Street", [&] {
      // Kept: a crate on a platform of its own, both carried from scene to scene.
      platform = Object::create("Platform");
      platform->transform().setPosition(Vec3(0, -0.5f, 0));
      platform->addComponent<eng::BoxCollider2D>(Vec2(10, 1));
      platform->keepAcrossLoads();
      crate = Object::create("Crate");
      crate->transform().setPosition(Vec3(0, 0.5f, 0));
      crate->addComponent<Rigidbody2D>();
      crate->addComponent<eng::BoxCollider2D>(Vec2(1, 1));
      crate->addComponent<Recorder>(&events, "crate");
      crate->keepAcrossLoads();
      // Not kept: a heap of boxes.
      for (int i = 0; i < 6; ++i) {
        Object* o = Object::create("Heap");
        o->transform().setPosition(Vec3(20 + 0.2f * i, 0.5f + 1.1f * i, 0));
        o->addComponent<Rigidbody2D>();
        o->addComponent<eng::BoxCollider2D>(Vec2(1, 1));
      }
    });
    e.scenes().add("Base", [] {});
    e.scenes().loadNow("Street");
    for (int i = 0; i < 80; ++i) e.frame(kStep);
    crate->getComponent<Rigidbody2D>()->setVelocity(Vec2(1, 0));
    events.clear();
    e.scenes().loadNow("Base");
    EXPECT_EQ(w.renewCount(), c.renewals);
    EXPECT_EQ(w.bodyCount(), 1u) << "the crate's body, and nothing of the heap";
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().x, 1.0f, 1e-4f) << "motion is kept";
    for (int i = 0; i < 25; ++i) e.frame(kStep);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "still on its platform";
    EXPECT_GT(crate->transform().position().x, 0.1f);
    EXPECT_EQ(countOf(events, "crate exit Platform"), 0);
    EXPECT_EQ(countOf(events, "crate enter Platform"), 0);
    EXPECT_GT(countOf(events, "crate stay Platform"), 0);
  }
}

}  // namespace
}  // namespace phys_test
