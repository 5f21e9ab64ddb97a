// Contact and trigger callbacks, ignored pairs and the layer matrix.
#include <algorithm>

#include "engine/physics/physics_box2d.h"
#include "physics_fixture.h"

namespace phys_test {
namespace {

using eng::Physics2D;
using eng::Rigidbody2D;

class ContactTest : public PhysicsTest {
 protected:
  Recorder* record(Object* o) { return o->addComponent<Recorder>(&log, o->name); }

  // A body that slides along x through whatever is in its way, untouched by gravity.
  Object* slider(const std::string& name, Vec2 pos, float vx) {
    Object* o = box(name, pos, Vec2(0.5f, 0.5f), BodyType::Dynamic);
    get(o)->setGravityScale(0);
    get(o)->setVelocity(Vec2(vx, 0));
    return o;
  }

  Object* trigger(const std::string& name, Vec2 pos, Vec2 size) {
    Object* t = box(name, pos, size, BodyType::Static, false);
    t->getComponent<eng::Collider>()->setTrigger(true);
    return t;
  }

  std::vector<std::string> linesOf(const std::string& who) const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind(who + " ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(ContactTest, CollisionBeginsStaysWhileAsleepAndEnds) {
  Object* g = ground();
  Object* ball = make("Ball", Vec2(0, 1));
  auto* rb = ball->addComponent<Rigidbody2D>();
  ball->addComponent<eng::CircleCollider2D>(0.5f);
  Recorder* br = record(ball);
  record(g);
  step(200);
  ASSERT_FALSE(rb->isAwake());
  EXPECT_EQ(countOf(log, "Ball enter Ground"), 1);
  EXPECT_EQ(countOf(log, "Ground enter Ball"), 1);
  // Every step after the begin brings a stay, sleeping included.
  auto lines = linesOf("Ball");
  auto first = std::find(lines.begin(), lines.end(), "Ball enter Ground");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(std::count(first + 1, lines.end(), "Ball stay Ground"), lines.end() - first - 1);
  int staysBefore = countOf(log, "Ball stay Ground");
  step(3);
  EXPECT_EQ(countOf(log, "Ball stay Ground"), staysBefore + 3);
  // The ball's view: the normal points up at it, the point is under it.
  const eng::Collision& enter = br->collisions.front();
  EXPECT_EQ(enter.object, g);
  EXPECT_EQ(enter.ownCollider, ball->getComponent<eng::Collider>());
  EXPECT_EQ(enter.rigidbody, nullptr);
  ASSERT_FALSE(enter.contacts.empty());
  EXPECT_NEAR(enter.contacts[0].y, 0.0f, 0.02f);
  EXPECT_NEAR(enter.normal.y, 1.0f, 1e-3f);
  EXPECT_GT(enter.relativeVelocity.y, 1.0f);  // seen from the falling ball, the ground rises at it
  // Lifted away by code: the end arrives once, with no points.
  ball->transform().setPosition(Vec3(0, 10, 0));
  step();
  EXPECT_EQ(countOf(log, "Ball exit Ground"), 1);
  EXPECT_EQ(countOf(log, "Ground exit Ball"), 1);
  EXPECT_TRUE(br->collisions.back().contacts.empty());
  EXPECT_EQ(log.back(), "Ball exit Ground");  // the older collider hears first
}

TEST_F(ContactTest, TriggerEnterStayExitInOrderToBothParties) {
  Object* zone = trigger("Zone", Vec2(2, 0), Vec2(1, 2));
  Object* s = slider("Runner", Vec2(0, 0), 10);
  record(zone);
  record(s);
  step(40);
  for (const std::string who : {"Zone", "Runner"}) {
    SCOPED_TRACE(who);
    auto lines = linesOf(who);
    ASSERT_GE(lines.size(), 3u);
    std::string other = who == "Zone" ? "Runner" : "Zone";
    EXPECT_EQ(lines.front(), who + " tenter " + other);
    EXPECT_EQ(lines.back(), who + " texit " + other);
    for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], who + " tstay " + other);
  }
  // Trigger pairs are not collisions: no contact callbacks.
  EXPECT_EQ(countOf(log, "Zone enter Runner"), 0);
  EXPECT_NEAR(get(s)->velocity().x, 10.0f, 1e-4f);
}

// Destroys the object it meets.
struct Shredder : eng::Component {
  bool immediate = false;
  int exits = 0;
  void onTriggerEnter(eng::Collider* other) override {
    if (immediate) {
      other->object()->engine().destroyImmediate(other->object());
    } else {
      eng::destroy(other->object());
    }
  }
  void onTriggerExit(eng::Collider*) override { ++exits; }
};

// A recorder with frame hooks of its own, so that nothing but its arrival tells its object that
// it handles stays.
struct BusyRecorder : Recorder {
  using Recorder::Recorder;
  void update() override {}
  void fixedUpdate() override {}
  void lateUpdate() override {}
};

// Stays between objects whose components handle none are passed over: a handler added later is
// still reached from its first step.
TEST_F(ContactTest, StaysReachAHandlerAddedAfterTheOthersWentQuiet) {
  Object* g = ground();
  Object* ball = make("Ball", Vec2(0, 0.6f));
  ball->addComponent<Rigidbody2D>();
  ball->addComponent<eng::CircleCollider2D>(0.5f);
  step(30);  // touching, and every component of both has passed on its stays
  EXPECT_TRUE(log.empty());
  ball->addComponent<BusyRecorder>(&log, "Ball");
  step(2);
  EXPECT_EQ(countOf(log, "Ball stay Ground"), 2);
  g->addComponent<BusyRecorder>(&log, "Ground");
  step(2);
  EXPECT_EQ(countOf(log, "Ground stay Ball"), 2);
  EXPECT_EQ(countOf(log, "Ball stay Ground"), 4);
}

TEST_F(ContactTest, HandlerThatDestroysTheOtherObjectIsSafe) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
    eng::Engine e;
    log.clear();
    Object* zone = Object::create("Zone");
    zone->transform().setPosition(Vec3(1, 0, 0));
    zone->addComponent<eng::BoxCollider2D>(Vec2(1, 2))->setTrigger(true);
    auto* shredder = zone->addComponent<Shredder>();
    shredder->immediate = immediate;
    for (int i = 0; i < 3; ++i) {
      // Three victims at once, each also recording what it gets.
      Object* v = Object::create("Victim" + std::to_string(i));
      v->transform().setPosition(Vec3(1, -0.6f + 0.6f * i, 0));
      v->addComponent<Rigidbody2D>()->setGravityScale(0);
      v->addComponent<eng::BoxCollider2D>(Vec2(0.2f, 0.2f));
      v->addComponent<Recorder>(&log, v->name);
    }
    for (int i = 0; i < 5; ++i) e.frame(kStep);
    EXPECT_EQ(e.liveObjectCount(), 1u);
    EXPECT_EQ(shredder->exits, 3);
    EXPECT_EQ(e.subsystem<eng::PhysicsWorld>().touchingPairCount(), 0u);
  }
}

TEST_F(ContactTest, SwitchingOffATouchingColliderSendsTheEnd) {
  enum class How { Deactivate, Disable, Destroy, DestroyBody };
  for (How how : {How::Deactivate, How::Disable, How::Destroy, How::DestroyBody}) {
    SCOPED_TRACE(static_cast<int>(how));
    eng::Engine e;
    log.clear();
    Object* zone = Object::create("Zone");
    zone->addComponent<eng::BoxCollider2D>(Vec2(2, 2))->setTrigger(true);
    zone->addComponent<Recorder>(&log, "Zone");
    Object* v = Object::create("Victim");
    v->addComponent<Rigidbody2D>()->setGravityScale(0);
    v->addComponent<eng::BoxCollider2D>(Vec2(0.5f, 0.5f));
    v->addComponent<Recorder>(&log, "Victim");
    e.frame(kStep);
    e.frame(kStep);
    ASSERT_EQ(countOf(log, "Zone tenter Victim"), 1);
    switch (how) {
      case How::Deactivate: v->setActive(false); break;
      case How::Disable: v->getComponent<eng::Collider>()->setEnabled(false); break;
      case How::Destroy: e.destroy(v); break;
      case How::DestroyBody: e.destroy(v->getComponent<Rigidbody2D>()); break;
    }
    e.frame(kStep);
    e.frame(kStep);
    EXPECT_EQ(countOf(log, "Zone texit Victim"), 1);
    EXPECT_EQ(countOf(log, "Victim texit Zone"), 1);  // a destroyed one hears it too, as it goes
    // A collider left without its body stands alone: static against static touches nothing.
    EXPECT_EQ(countOf(log, "Zone tenter Victim"), 1);
  }
}

TEST_F(ContactTest, IgnoredPairsPassThroughAndCollideAgainAfterTheUndo) {
  Object* floor = box("Floor", Vec2(0, 0), Vec2(4, 0.5f), BodyType::Static, false);
  Object* crate = box("Crate", Vec2(0, 2), Vec2(0.5f, 0.5f), BodyType::Dynamic);
  auto* a = floor->getComponent<eng::Collider>();
  auto* b = crate->getComponent<eng::Collider>();
  record(crate);
  Physics2D::ignoreCollision(a, b);
  EXPECT_TRUE(Physics2D::getIgnoreCollision(b, a));
  step(50);
  EXPECT_LT(get(crate)->position().y, -1.0f);  // fell through
  EXPECT_EQ(countOf(log, "Crate enter Floor"), 0);
  Physics2D::ignoreCollision(a, b, false);
  crate->transform().setPosition(Vec3(0, 2, 0));
  get(crate)->setVelocity(Vec2(0));
  step(60);
  EXPECT_NEAR(get(crate)->position().y, 0.5f, 0.03f);  // resting on the floor
  EXPECT_EQ(countOf(log, "Crate enter Floor"), 1);
  // Ignoring a touching pair ends the contact at the next step, and the crate drops.
  Physics2D::ignoreCollision(a, b);
  step();
  EXPECT_EQ(countOf(log, "Crate exit Floor"), 1);
  step(20);
  EXPECT_LT(get(crate)->position().y, 0.3f);
}

TEST_F(ContactTest, LayerMatrixDecidesWhatTouches) {
  const int kZombie = 8, kBones = 9;
  Object* floor = box("Floor", Vec2(0, 0), Vec2(4, 0.5f), BodyType::Static, false);
  floor->setLayer(kBones);
  Object* crate = box("Crate", Vec2(0, 2), Vec2(0.5f, 0.5f), BodyType::Dynamic);
  crate->setLayer(kZombie);
  Physics2D::setLayerCollision(kZombie, kBones, false);
  EXPECT_FALSE(Physics2D::getLayerCollision(kBones, kZombie));
  step(40);
  EXPECT_LT(get(crate)->position().y, 0.0f);
  Physics2D::setLayerCollision(kZombie, kBones, true);
  crate->transform().setPosition(Vec3(0, 2, 0));
  get(crate)->setVelocity(Vec2(0));
  step(60);
  EXPECT_NEAR(get(crate)->position().y, 0.5f, 0.03f);
  // Moving an object to another layer counts from the next step.
  crate->setLayer(kBones);
  floor->setLayer(kZombie);
  step();
  crate->setLayer(kZombie);
  floor->setLayer(kZombie);
  Physics2D::setLayerCollision(kZombie, kZombie, false);
  step(20);
  EXPECT_LT(get(crate)->position().y, 0.3f);
}

// Toggles, moves and destroys things from inside its callbacks.
struct Meddler : eng::Component {
  eng::Ref<Object> victim;
  int stays = 0;
  void onCollisionStay(const eng::Collision& c) override {
    if (c.object->name != "Crate") return;
    ++stays;
    if (stays == 2) {
      c.collider->setEnabled(false);
      c.collider->setEnabled(true);
    }
    if (stays == 4) c.rigidbody->object()->transform().setPosition(Vec3(0, 0.49f, 0));
    if (stays == 6 && victim) victim->setActive(false);
    if (stays == 8 && victim) eng::destroy(victim.get());
  }
};

TEST_F(ContactTest, HandlersMayToggleCollidersAndMoveBodies) {
  ground();
  Object* crate = box("Crate", Vec2(0, 0.49f), Vec2(1, 1), BodyType::Dynamic);
  Object* other = box("Other", Vec2(3, 0.49f), Vec2(1, 1), BodyType::Dynamic);
  auto* m = engine.findByName("Ground")->addComponent<Meddler>();
  m->victim = other;
  record(crate);
  step(40);
  EXPECT_GE(m->stays, 8);
  EXPECT_FALSE(m->victim);
  EXPECT_EQ(countOf(log, "Crate exit Ground"), 1);   // while its collider was off
  EXPECT_EQ(countOf(log, "Crate enter Ground"), 2);  // back on
  EXPECT_NEAR(get(crate)->position().y, 0.5f, 0.03f);
}

TEST_F(ContactTest, MirroringATouchingBodyKeepsTheContactGoing) {
  Object* g = ground();
  Object* crate = box("Crate", Vec2(0, 0.5f), Vec2(1, 1), BodyType::Dynamic);
  record(crate);
  record(g);
  step(10);
  ASSERT_EQ(countOf(log, "Crate enter Ground"), 1);
  crate->transform().setLocalScale(Vec3(-1, 1, 1));
  step(3);
  crate->transform().setLocalScale(Vec3(1, 1, 1));
  step(3);
  EXPECT_EQ(countOf(log, "Crate enter Ground"), 1);
  EXPECT_EQ(countOf(log, "Crate exit Ground"), 0);
  EXPECT_EQ(log.back(), "Crate stay Ground");
  // A trigger that becomes solid is a new contact, though.
  crate->getComponent<eng::Collider>()->setTrigger(true);
  step(2);
  EXPECT_EQ(countOf(log, "Crate exit Ground"), 1);
  EXPECT_EQ(countOf(log, "Crate tenter Ground"), 1);
}

// A shape on a part that moves on its body (a blade in a turning hand, a weapon's trigger) keeps
// its fixture as it moves, and meets what it moves onto in that same step, however far it went.
TEST_F(ContactTest, AShapeMovedOnItsBodyKeepsItsFixtureAndMeetsWhatItReaches) {
  for (bool sensor : {false, true}) {
    SCOPED_TRACE(sensor ? "trigger" : "solid");
    log.clear();
    Object* arm = box("Arm", Vec2(0, 20), Vec2(1, 1), BodyType::Dynamic);
    get(arm)->setGravityScale(0);
    Object* blade = box("Blade", Vec2(1.5f, 20), Vec2(1, 0.2f), BodyType::Static, false, arm);
    auto* col = blade->getComponent<eng::Collider>();
    col->setTrigger(sensor);
    Object* post = box("Post", Vec2(6, 20), Vec2(0.2f, 2), BodyType::Kinematic);
    record(blade);
    step(2);
    auto fixtureOf = [&](const eng::Collider* c) -> b2Fixture* {
      for (b2Body* b = eng::box2d(world).GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
          if (reinterpret_cast<eng::Collider*>(f->GetUserData().pointer) == c) return f;
      return nullptr;
    };
    ASSERT_NE(fixtureOf(col), nullptr);
    fixtureOf(col)->SetDensity(7);  // a mark a fixture made again would not carry (ours are made at 0)
    const std::string enter = std::string("Blade ") + (sensor ? "tenter" : "enter") + " Post";
    const std::string exit = std::string("Blade ") + (sensor ? "texit" : "exit") + " Post";
    // A little, then onto the post 4.4 m away (far out of its old box in the broad phase).
    blade->transform().setLocalPosition(Vec3(1.6f, 0, 0));
    step();
    blade->transform().setLocalPosition(Vec3(6, 0, 0));
    step();
    EXPECT_EQ(countOf(log, enter), 1);
    EXPECT_EQ(Physics2D::overlapPoint(Vec2(5.7f, 20)), col);
    blade->transform().setLocalPosition(Vec3(1.5f, 0, 0));
    step();
    EXPECT_EQ(countOf(log, exit), 1);
    EXPECT_EQ(Physics2D::overlapPoint(Vec2(5.7f, 20)), nullptr);
    // Its body switched off and on again (its proxies made anew): it still finds what it reaches.
    get(arm)->setSimulated(false);
    step();
    get(arm)->setSimulated(true);
    step();
    blade->transform().setLocalPosition(Vec3(6, 0, 0));
    step();
    EXPECT_EQ(countOf(log, enter), 2);
    EXPECT_EQ(Physics2D::overlapPoint(Vec2(5.7f, 20)), col);
    ASSERT_NE(fixtureOf(col), nullptr);
    EXPECT_EQ(fixtureOf(col)->GetDensity(), 7.0f);
    EXPECT_EQ(col->attachedRigidbody(), get(arm));
    engine.destroyImmediate(arm);
    engine.destroyImmediate(post);
  }
}

}  // namespace
}  // namespace phys_test
