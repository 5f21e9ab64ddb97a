// Nothing passes through the street: limbs, drops and thrown things at the fastest the game moves
// them (Box2D's cap of 2 m a step, 100 m/s at the 0.02 s step) and limbs turned at the fastest rate
// the zombies' limbs follow their bones. The street is 1 m deep; a thin ledge of 5 cm shows that
// what keeps them out is the continuous collision, not the depth.
#include <functional>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using Capsule = eng::CapsuleCollider2D;

struct Throw {
  const char* name;
  std::function<void(Object*)> shape;
  float extent;  // how far the shape reaches below its centre at most
  Vec2 velocity;
  float spin;  // degrees per second
};

class Tunnelling : public PhysicsTest {};

TEST_F(Tunnelling, LimbsAndDropsStayAboveTheStreetAndALedgeAtTheFastestSpeeds) {
  auto thigh = [](Object* o) { o->addComponent<Capsule>(Vec2(0.172f, 0.522f), Capsule::Direction::Vertical); };
  auto drop = [](Object* o) { o->addComponent<eng::BoxCollider2D>(Vec2(0.25f, 0.15f)); };
  auto casing = [](Object* o) { o->addComponent<eng::CircleCollider2D>(0.02f); };
  auto grenade = [](Object* o) { o->addComponent<eng::CircleCollider2D>(0.06f); };
  const Throw cases[] = {
      {"a thigh flung down", thigh, 0.27f, {0, -100}, 0},
      {"a thigh flung down at a slant, spinning", thigh, 0.27f, {60, -80}, 1800},
      {"a drop falling fast", drop, 0.15f, {0, -100}, 0},
      {"a drop thrown sideways and down", drop, 0.15f, {90, -40}, 720},
      {"a casing", casing, 0.02f, {20, -100}, 3600},
      {"a grenade", grenade, 0.06f, {40, -90}, 900},
  };
  for (float depth : {1.0f, 0.05f}) {
    for (const Throw& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (depth < 1 ? " onto the ledge" : " onto the street"));
      eng::Engine e;
      box("Street", Vec2(0, -depth * 0.5f), Vec2(400, depth), BodyType::Static, false);
      Object* o = make("Thrown", Vec2(0, 3));
      auto* rb = o->addComponent<eng::Rigidbody2D>();
      c.shape(o);
      rb->setVelocity(c.velocity);
      rb->setAngularVelocity(c.spin);
      float lowest = 1e9f;
      for (int i = 0; i < 100; ++i) {
        e.frame(kStep);
        lowest = std::min(lowest, rb->position().y);
      }
      // Its centre never goes further below the surface than the shape reaches, give or take
      // Box2D's slop.
      EXPECT_GT(lowest, -c.extent - 0.02f);
      EXPECT_GT(rb->position().y, -0.02f);
    }
  }
}

// A limb standing on the street, turned round and round at the fastest rate a zombie's limb is
// asked for, sweeps its ends along the street and never through it.
TEST_F(Tunnelling, ALimbTurnedAtTheFastestRateSweepsAlongTheStreet) {
  ground();
  Object* o = make("Shin", Vec2(0, 0.3f));
  auto* rb = o->addComponent<eng::Rigidbody2D>();
  auto* shin = o->addComponent<Capsule>(Vec2(0.132f, 0.5f), Capsule::Direction::Vertical);
  float lowest = 1e9f;
  for (int i = 0; i < 200; ++i) {
    rb->moveRotation(rb->rotation() + 1800.0f * static_cast<float>(kStep));
    step();
    lowest = std::min(lowest, shin->bounds().min.y);
  }
  EXPECT_GT(lowest, -0.03f);  // Box2D lets a shape rest up to a slop or two inside
  EXPECT_LT(std::fabs(rb->position().x), 50.0f);
}

}  // namespace
}  // namespace phys_test
