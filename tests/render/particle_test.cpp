// Particle systems: emission, bounds, directions under the object's full pose, simulation spaces,
// forces, and collisions that report events to the system's object.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/particle_colliders.h"
#include "engine/render/particle_forces.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"

namespace {

using eng::Object;
using eng::ParticleCollision;
using eng::ParticleSystem;
using eng::Vec2;
using eng::Vec3;

// Vertical walls standing in for colliders: each is the line x = wallX, owned by an object.
struct Walls : eng::ParticleColliders {
  // A wall reaches endlessly up and down. The cast considers it only when its layerBit is in the
  // mask.
  struct Wall {
    float x;
    Object* object;
    uint32_t layerBit;
  };
  std::vector<Wall> walls;
  // Finds the nearest wall that the segment from a to b crosses. From x = 1 to x = 4 against a
  // wall at 2, da is -1 and db is 2, so t = -1 / -3 = 1/3 and the point lies at x = 2. When
  // nothing is crossed, hit is left untouched and false returned.
  bool segmentCast(const Vec2& a, const Vec2& b, uint32_t mask, eng::ParticleRayHit& hit) override {
    bool any = false;
    // A crossing has t from 0 to 1, so 2 lets the first one found through.
    float best = 2;
    for (const Wall& w : walls) {
      if (!(mask & w.layerBit)) continue;
      float da = a.x - w.x, db = b.x - w.x;
      // A point exactly on the wall counts as being on its right: a segment that starts there and
      // goes right does not hit, while one that goes left hits at t = 0.
      if ((da < 0) == (db < 0) || da == db) continue;
      float t = da / (da - db);
      if (t < best) {
        best = t;
        hit.point = a + (b - a) * t;
        // The normal points back to the side the segment came from: -1 for a particle moving
        // right.
        hit.normal = Vec2(da < 0 ? -1.0f : 1.0f, 0);
        hit.fraction = t;
        hit.object = w.object;
        hit.collider = nullptr;
        any = true;
      }
    }
    return any;
  }
};

// Records what the system's object is told.
struct Listener : eng::Component {
  std::vector<ParticleCollision> reports;
  std::vector<ParticleCollision> events;  // every event, fetched per report
  std::vector<ParticleCollision> scratch;
  void onParticleCollision(const ParticleCollision& c) override {
    reports.push_back(c);
    c.system->getCollisionEvents(c.other, scratch);
    events.insert(events.end(), scratch.begin(), scratch.end());
  }
};

// Runs particle systems against the hand-made walls above instead of physics. makeSystem gives a
// system that emits only when told to: no play on awake, no rate, and a fixed seed. With angle and
// radius at 0, its particles leave one point along the object's forward axis until a test widens
// the cone.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::RenderWorld::of(engine).colliders = &walls; }
  ParticleSystem* makeSystem(const char* name = "Effect") {
    auto* ps = Object::create(name)->addComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 5;
    ps->main.startSpeed = 4;
    ps->main.simulationSpace = eng::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->shape.angle = 0;
    ps->shape.radius = 0;
    ps->randomSeed = 7;
    return ps;
  }
  // Drops z, so motion into the screen counts as none. An empty system gives zero instead of a
  // division by zero.
  static Vec2 meanVelocity(const ParticleSystem& ps) {
    Vec2 v(0);
    for (const auto& p : ps.particles()) v += Vec2(p.velocity);
    return ps.particleCount() ? v / static_cast<float>(ps.particleCount()) : v;
  }
  eng::Engine engine;
  Walls walls;
};

TEST_F(ParticleTest, ABurstAgainstAWallReportsOneEventPerCollisionWithThePointAndTheObject) {
  Object* wall = Object::create("Wall");
  Object* decoy = Object::create("Decoy");
  walls.walls = {{2.0f, wall, 1u << 0}, {1.0f, decoy, 1u << 9}};  // the decoy's layer is not collided with
  ParticleSystem* ps = makeSystem("Blood");
  ps->transform().setEulerAngles(Vec3(0, 90, 0));  // the cone's axis turned to +x
  ps->shape.angle = 30;
  ps->main.startSpeed = {3, 6};
  ps->emission.bursts = {{0.0f, 12}};
  ps->collision.enabled = true;
  ps->collision.collidesWith = 1u << 0;
  ps->collision.lifetimeLoss = 1;  // each particle dies where it hits
  ps->collision.sendCollisionMessages = true;
  auto* listener = ps->object()->addComponent<Listener>();
  ps->play();
  // Time enough for the slowest: 3 units a second at 30 degrees off the axis is 2.6 along x, which
  // reaches the wall in about 0.77 s. The lifetime of 5 s is far from over, so an empty system
  // afterwards means that the hits ended the particles.
  engine.runUntil(2.0);

  EXPECT_EQ(ps->particleCount(), 0);
  ASSERT_EQ(listener->events.size(), 12u);
  for (const ParticleCollision& e : listener->events) {
    // The decoy stands nearer, at x = 1, so a cast that ignored the layer mask would name it here.
    EXPECT_EQ(e.other, wall);
    EXPECT_NEAR(e.intersection.x, 2.0f, 1e-4f);
    // At the wall, 2 units away, the 30 degree cone is 2 * tan 30 = 1.15 high to either side; one
    // degree more leaves room for rounding.
    EXPECT_LT(std::fabs(e.intersection.y), 2.0f * std::tan(31 * eng::kDeg2Rad) + 1e-3f);
    EXPECT_FLOAT_EQ(e.normal.x, -1.0f);
    // The reported velocity still heads into the wall: it is the one from before the impact.
    EXPECT_GT(e.velocity.x, 0);
  }
  // One report per step with a hit, not one per event.
  EXPECT_GE(listener->reports.size(), 1u);
  EXPECT_LE(listener->reports.size(), 12u);
}

TEST_F(ParticleTest, BouncingParticlesReportEachImpactAndMessagesCanBeOff) {
  Object* wall = Object::create("Wall");
  walls.walls = {{1.0f, wall, 1u}, {-1.0f, wall, 1u}};  // a corridor: particles bounce to and fro
  ParticleSystem* ps = makeSystem();
  ps->transform().setEulerAngles(Vec3(0, 90, 0));
  ps->main.startSpeed = 10;
  ps->main.startLifetime = 1.0f;
  ps->collision.enabled = true;
  // A bounce of 1 keeps the full speed, which keeps the impacts evenly 0.2 s apart after the
  // first.
  ps->collision.bounce = 1;
  auto* listener = ps->object()->addComponent<Listener>();
  ps->emit(1);
  int events = 0;
  std::vector<ParticleCollision> got;
  for (int f = 0; f < 70; ++f) {
    engine.runFrames(1);
    // Null asks for events against any object. Adding up the counts frame by frame works only
    // because each fetch holds the latest step's events and not those already counted.
    events += ps->getCollisionEvents(nullptr, got);
  }
  // 10 units a second for a second between walls 2 apart: impacts near 0.1, 0.3, 0.5, 0.7, 0.9 s.
  EXPECT_EQ(events, 5);
  // Events are recorded for fetching even though this test never turns on the messages to the
  // object.
  EXPECT_TRUE(listener->reports.empty());
}

TEST_F(ParticleTest, ASystemNeverHoldsMoreThanItsMaximum) {
  ParticleSystem* ps = makeSystem();
  ps->main.maxParticles = 50;
  ps->emission.rateOverTime = 1000;
  // Burst and rate each ask for more than the limit of 50, so the cap must hold against both at
  // once.
  ps->emission.bursts = {{0.0f, 500}};
  ps->play();
  for (int f = 0; f < 30; ++f) {
    engine.runFrames(1);
    ASSERT_LE(ps->particleCount(), 50);
  }
  EXPECT_EQ(ps->particleCount(), 50);
  ps->clear();
  // Emitting by hand is held to the same limit: 80 asked for, 50 made.
  ps->emit(80);
  EXPECT_EQ(ps->particleCount(), 50);
  std::vector<eng::Particle> buffer(80);
  // The result is the number of particles written: the smaller of those alive and the room in the
  // buffer.
  EXPECT_EQ(ps->getParticles(buffer.data(), 80), 50);
  EXPECT_EQ(ps->getParticles(buffer.data(), 10), 10);
}

// Unturned particles fly along +z, into the screen, and turns apply z first, then x, then y. For
// (180, 30, 0), the x turn makes +z into -z and the y turn then gives (-0.5, 0, -0.87), which
// flattens to (-0.5, 0).
TEST_F(ParticleTest, EmissionFollowsTheObjectsFullRotationAndMirroring) {
  struct Case {
    const char* name;
    Vec3 euler;
    Vec3 parentScale;
    Vec2 expected;  // mean start velocity / speed, flattened
  };
  const Case cases[] = {
      {"unturned: into the screen", {0, 0, 0}, {1, 1, 1}, {0, 0}},
      {"x -90: up", {-90, 0, 0}, {1, 1, 1}, {0, 1}},
      {"y 90: right", {0, 90, 0}, {1, 1, 1}, {1, 0}},
      {"y 90 under a mirrored parent: left", {0, 90, 0}, {-1, 1, 1}, {-1, 0}},
      {"y 90 then z 90 (applied first): right still", {0, 90, 90}, {1, 1, 1}, {1, 0}},
      {"x -45: up and out of the plane", {-45, 0, 0}, {1, 1, 1}, {0, 0.7071f}},
      {"x 180, y 30 (a hit effect facing left)", {180, 30, 0}, {1, 1, 1}, {-0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* parent = Object::create("Weapon");
    parent->transform().setLocalScale(c.parentScale);
    ParticleSystem* ps = makeSystem();
    ps->object()->setParent(parent, false);
    ps->transform().setLocalEulerAngles(c.euler);
    // At speed 1 with a closed cone, the mean velocity is the emission direction itself.
    ps->main.startSpeed = 1;
    ps->emit(20);
    Vec2 v = meanVelocity(*ps);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    engine.destroyImmediate(parent);
  }
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStayBehind) {
  ParticleSystem* local = makeSystem("Local");
  ParticleSystem* world = makeSystem("World");
  local->main.simulationSpace = eng::SimulationSpace::Local;
  for (ParticleSystem* ps : {local, world}) {
    ps->main.startSpeed = 0;
    ps->emit(1);
    // The object moves only after emitting. With no start speed, any change in a particle's world
    // position comes from the simulation space alone.
    ps->transform().setPosition(Vec3(5, 0, 0));
  }
  engine.runFrames(2);
  EXPECT_NEAR(local->worldPosition(local->particles()[0]).x, 5, 1e-4f);
  EXPECT_NEAR(world->worldPosition(world->particles()[0]).x, 0, 1e-4f);
}

TEST_F(ParticleTest, GravityWindAndVelocityEmittersPushParticles) {
  ParticleSystem* ps = makeSystem();
  ps->main.startSpeed = 0;
  ps->main.gravityModifier = 1;
  ps->emit(1);
  engine.runUntil(1.0);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 0.05f);
  ps->clear();
  ps->main.gravityModifier = 0;

  // A spherical wind zone to the left pushes right; off externally forced systems it does nothing.
  auto* wind = Object::create("WindZone")->addComponent<eng::WindZone>();
  wind->transform().setPosition(Vec3(-1, 0, 0));
  wind->radius = 10;
  wind->windMain = 20;
  ps->emit(1);
  engine.runFrames(10);
  EXPECT_GT(ps->particles()[0].velocity.x, 1.0f);
  // Zone and particle are level with each other, so a push straight away from the zone has no y
  // part.
  EXPECT_NEAR(ps->particles()[0].velocity.y, 0, 1e-4f);
  ps->clear();
  ps->externalForces.enabled = false;
  ps->emit(1);
  engine.runFrames(10);
  // Exactly zero, not merely small: with external forces off, the wind must add nothing.
  EXPECT_EQ(ps->particles()[0].velocity.x, 0.0f);
  ps->clear();
  ps->externalForces.enabled = true;
  wind->setEnabled(false);

  // A velocity emitter drags particles in its radius towards its velocity; scaling it grows it.
  auto* shock = Object::create("Weapon_Shockwave_Emitter")->addComponent<eng::VelocityEmitter>();
  shock->customVelocity = {-100, 0};
  shock->radius = 0.5f;
  // The particle rests at the origin, 0.8 away: outside a radius of 0.5, but inside the 1.0 that
  // the doubled scale gives below.
  shock->transform().setPosition(Vec3(0.8f, 0, 0));
  ps->emit(1);
  engine.runFrames(5);
  EXPECT_EQ(ps->particles()[0].velocity.x, 0.0f);  // outside its radius
  shock->transform().setLocalScale(Vec3(2, 2, 1));
  engine.runFrames(5);
  EXPECT_LT(ps->particles()[0].velocity.x, -1.0f);
}

TEST_F(ParticleTest, LifetimeBurstCyclesAndANonLoopingSystemStops) {
  ParticleSystem* ps = makeSystem();
  ps->main.looping = false;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.5f;
  // The burst's fields are its time, count, cycles and the interval between cycles.
  ps->emission.bursts = {{0.0f, 5, 3, 0.25f}};  // 5 at 0, 0.25 and 0.5
  ps->play();
  engine.runFrames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  engine.runUntil(0.6);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 10);  // the first five have died, the last two bursts are alive
  // Emission ended at 1 s, and the last burst, made at 0.5 s, had died by then too; only then does
  // the system count as stopped.
  engine.runUntil(1.6);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, RateOverTimeEmitsSteadilyAndDeactivationClears) {
  ParticleSystem* ps = makeSystem();
  ps->emission.rateOverTime = 30;
  ps->play();
  engine.runUntil(1.0);
  // One particle either way allows for where the last frame falls against the rate.
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->stop();
  EXPECT_FALSE(ps->isEmitting());
  engine.runUntil(2.0);
  EXPECT_NEAR(ps->particleCount(), 30, 1);  // stopping lets live ones finish
  // Unlike stop, deactivating the object drops the particles at once, although their 5 s lives are
  // not over.
  ps->object()->setActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayAndStopReachTheSystemsBelowUnlessAskedNotTo) {
  ParticleSystem* effect = makeSystem("Hit Effect");
  ParticleSystem* dust = makeSystem("Dust");
  dust->object()->setParent(effect->object());
  effect->play();
  EXPECT_TRUE(dust->isPlaying());
  effect->stop(true);
  EXPECT_FALSE(dust->isPlaying());
  // Passing false starts only this system; the child stays as the stop above left it.
  effect->play(false);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_FALSE(dust->isPlaying());
}

TEST(ParticleCurves, EvaluateBetweenKeysAndClampAtTheEnds) {
  eng::Curve c;
  c.keys = {{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}};
  // A time halfway between two keys gives the mean of their values: 0.25 lies between 1 and 3 and
  // gives 2. Times before the first key or after the last take that key's value.
  const std::pair<float, float> cases[] = {{-1, 1}, {0, 1}, {0.25f, 2}, {0.5f, 3}, {0.75f, 1.5f}, {2, 0}};
  for (auto [t, v] : cases) EXPECT_FLOAT_EQ(c.evaluate(t), v) << t;
  eng::Gradient g({1, 0, 0, 1}, {0, 0, 1, 0});
  eng::Color mid = g.evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

}  // namespace

namespace {

// Systems without a seed of their own: a second game in the same process (a test, a restart)
// scatters the same particles as the first, so a seeded game plays the same.
TEST(ParticleSeeds, UnseededSystemsScatterAlikeInEachFreshEngine) {
  auto scatter = [] {
    // The engine lives only as long as one call, so the second scatter runs in the same process
    // but with everything the engine owns made anew.
    eng::Engine engine;
    std::vector<float> out;
    for (int k = 0; k < 3; ++k) {
      auto* ps = Object::create("Effect")->addComponent<ParticleSystem>();
      ps->main.playOnAwake = false;
      ps->main.startLifetime = 5;
      ps->main.startSpeed = eng::MinMax(1, 6);
      ps->emission.rateOverTime = 0;
      ps->shape.angle = 40;
      ps->emit(4);
      // Packs a particle's two flat components into one number, so that a change in either shows
      // in the comparison.
      for (const auto& p : ps->particles()) out.push_back(p.velocity.x + 10 * p.velocity.y);
    }
    return out;
  };
  const std::vector<float> first = scatter();
  ASSERT_EQ(first.size(), 12u);
  // Each system emits 4 particles, so entries 0 and 4 are the first particles of the first and
  // second systems.
  EXPECT_NE(first[0], first[4]) << "each system draws its own";
  EXPECT_EQ(scatter(), first);
}

}  // namespace
