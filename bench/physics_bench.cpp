// What the engine's physics layer costs over bare Box2D: 100 ragdolls of eleven limbs (1,100
// bodies, 1,000 hinges with limits, own limbs not colliding) fall onto the ground and settle, once
// built from components and stepped through the engine, once built and stepped in Box2D alone, in
// the same run. Prints the time per step of each and their ratio.
//
//   physics_bench [--steps N] [--rounds N] [--nested]
// --nested puts each limb under its parent limb instead of all limbs side by side under one root.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace {

using eng::Vec2;
using eng::Vec3;

struct LimbDef {
  int parent;
  Vec2 rest;
  Vec2 size;
  float mass;
  Vec2 anchor;
  float lo, hi;
};

// clang-format off
const LimbDef kLimbs[] = {
    {-1, {0, 1.00f}, {0.32f, 0.20f}, 8,   {0, 0},      0,   0},      // pelvis
    { 0, {0, 1.35f}, {0.30f, 0.50f}, 15,  {0, -0.25f}, -30, 45},     // torso
    { 1, {0, 1.76f}, {0.20f, 0.25f}, 4,   {0, -0.12f}, -40, 20},     // head
    { 1, {0, 1.42f}, {0.10f, 0.32f}, 2,   {0, 0.16f},  -60, 150},    // upper arms
    { 3, {0, 1.10f}, {0.09f, 0.32f}, 1.5, {0, 0.16f},  0,   140},    // lower arms
    { 1, {0, 1.42f}, {0.10f, 0.32f}, 2,   {0, 0.16f},  -60, 150},
    { 5, {0, 1.10f}, {0.09f, 0.32f}, 1.5, {0, 0.16f},  0,   140},
    { 0, {0, 0.70f}, {0.14f, 0.40f}, 6,   {0, 0.20f},  -100, 30},    // thighs
    { 7, {0, 0.30f}, {0.12f, 0.40f}, 4,   {0, 0.20f},  0,   120},    // shins
    { 0, {0, 0.70f}, {0.14f, 0.40f}, 6,   {0, 0.20f},  -100, 30},
    { 9, {0, 0.30f}, {0.12f, 0.40f}, 4,   {0, 0.20f},  0,   120},
};
// clang-format on
constexpr int kLimbCount = 11;
constexpr int kRagdolls = 100;
constexpr float kStep = 0.02f;

// Where each ragdoll starts and how it is thrown: the same for both worlds.
struct Start {
  Vec2 at;
  Vec2 velocity;
  float spin;  // degrees per second
};

std::vector<Start> starts() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<Start> s;
  for (int i = 0; i < kRagdolls; ++i)
    s.push_back({Vec2(i * 2.0f - 100.0f, 1.5f + 1.5f * (u(rng) + 1)), Vec2(2 * u(rng), 2 * u(rng)), 200 * u(rng)});
  return s;
}

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- through the engine: components, as a game template builds them ----

struct EngineScene {
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.subsystem<eng::PhysicsWorld>();
  std::vector<eng::Rigidbody2D*> pelvises;

  EngineScene(const std::vector<Start>& st, bool nested) {
    eng::BuildScope scope;
    eng::Object* ground = eng::Object::create("Ground");
    ground->transform().setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<eng::BoxCollider2D>(Vec2(300, 1));
    for (const Start& s : st) {
      eng::Object* root = eng::Object::create("Physics_Parent");
      std::vector<eng::Object*> limbs;
      for (const LimbDef& d : kLimbs) {
        eng::Object* parent = nested && d.parent >= 0 ? limbs[static_cast<size_t>(d.parent)] : root;
        eng::Object* limb = eng::Object::create("Limb", parent);
        limb->transform().setPosition(Vec3(s.at + d.rest, 0));
        auto* rb = limb->addComponent<eng::Rigidbody2D>();
        rb->setMass(d.mass);
        limb->addComponent<eng::BoxCollider2D>(d.size);
        if (d.parent >= 0) {
          auto* j = limb->addComponent<eng::HingeJoint2D>();
          j->setConnectedBody(limbs[static_cast<size_t>(d.parent)]->getComponent<eng::Rigidbody2D>());
          j->setAnchor(d.anchor);
          j->setUseLimits(true);
          j->setLimits(d.lo, d.hi);
        } else {
          pelvises.push_back(rb);
        }
        limbs.push_back(limb);
      }
      for (size_t a = 0; a < limbs.size(); ++a)
        for (size_t b = a + 1; b < limbs.size(); ++b)
          world.ignoreCollision(limbs[a]->getComponent<eng::Collider>(), limbs[b]->getComponent<eng::Collider>());
      for (eng::Object* limb : limbs) {
        auto* rb = limb->getComponent<eng::Rigidbody2D>();
        rb->setVelocity(s.velocity);
        rb->setAngularVelocity(s.spin);
      }
    }
  }
};

// ---- bare Box2D: the same world by hand ----

struct BareScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> pelvises;

  // Made in the order the engine makes it (bodies, then the ground, then shapes, then joints), so
  // both worlds step the same way.
  explicit BareScene(const std::vector<Start>& st) {
    b2BodyDef anchor;
    world.CreateBody(&anchor);
    std::vector<b2Body*> bodies;
    for (const Start& s : st)
      for (const LimbDef& d : kLimbs) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(s.at.x + d.rest.x, s.at.y + d.rest.y);
        bd.angularDamping = 0.05f;
        bd.linearVelocity.Set(s.velocity.x, s.velocity.y);
        bd.angularVelocity = s.spin * eng::kDeg2Rad;
        bodies.push_back(world.CreateBody(&bd));
        if (d.parent < 0) pelvises.push_back(bodies.back());
      }
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    b2Vec2 groundCorners[4] = {{-150, -0.5f}, {150, -0.5f}, {150, 0.5f}, {-150, 0.5f}};
    gs.Set(groundCorners, 4);
    b2FixtureDef gfd;
    gfd.shape = &gs;
    gfd.friction = 0.4f;
    ground->CreateFixture(&gfd);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const LimbDef& d = kLimbs[i % kLimbCount];
      b2PolygonShape shape;
      float hx = d.size.x / 2, hy = d.size.y / 2;
      b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
      shape.Set(corners, 4);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0.4f;
      fd.filter.groupIndex = static_cast<int16>(-1 - static_cast<int>(i / kLimbCount));  // own limbs never collide
      bodies[i]->CreateFixture(&fd);
      // The limb's mass, with the shape placing its centre and spreading its inertia.
      b2MassData unit;
      shape.ComputeMass(&unit, 1.0f);
      b2MassData md;
      md.mass = d.mass;
      md.center = unit.center;
      md.I = (unit.I - unit.mass * b2Dot(unit.center, unit.center)) * (d.mass / unit.mass) +
             d.mass * b2Dot(unit.center, unit.center);
      bodies[i]->SetMassData(&md);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      const LimbDef& d = kLimbs[i % kLimbCount];
      if (d.parent < 0) continue;
      b2Body* parent = bodies[i - i % kLimbCount + static_cast<size_t>(d.parent)];
      b2RevoluteJointDef jd;
      jd.Initialize(parent, bodies[i], bodies[i]->GetWorldPoint(b2Vec2(d.anchor.x, d.anchor.y)));
      jd.enableLimit = true;
      jd.lowerAngle = d.lo * eng::kDeg2Rad;
      jd.upperAngle = d.hi * eng::kDeg2Rad;
      world.CreateJoint(&jd);
    }
  }
};

struct Timing {
  double bare = 0, physics = 0, frame = 0;  // seconds per step
  float bareHeight = 0, engineHeight = 0;
  int bareAwake = 0, engineAwake = 0;
};

template <class F>
double timed(int steps, F step) {
  double t0 = now();
  for (int i = 0; i < steps; ++i) step();
  return (now() - t0) / steps;
}

Timing round(int steps, bool nested) {
  std::vector<Start> st = starts();
  Timing t;
  {
    BareScene bare(st);
    t.bare = timed(steps, [&] { bare.world.Step(kStep, 8, 3); });
    for (b2Body* b : bare.pelvises) t.bareHeight += b->GetPosition().y / kRagdolls;
    for (b2Body* b = bare.world.GetBodyList(); b; b = b->GetNext()) t.bareAwake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  }
  {
    EngineScene scene(st, nested);
    // The physics layer alone: what a fixed step of the frame costs.
    t.physics = timed(steps, [&] { scene.world.physicsStep(kStep); });
    for (eng::Rigidbody2D* rb : scene.pelvises) t.engineHeight += rb->position().y / kRagdolls;
    for (b2Body* b = scene.world.box2d().GetBodyList(); b; b = b->GetNext())
      t.engineAwake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  }
  {
    // Whole engine frames with one step each (the per-component calls of the frame included).
    EngineScene scene(st, nested);
    t.frame = timed(steps, [&] { scene.engine.frame(kStep); });
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  int steps = 500, rounds = 3;
  bool nested = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--nested")) nested = true;
    else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc) steps = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
  }
  std::printf("%d ragdolls (%s limbs), %d bodies, %d hinges, %d steps of %.2f s, best of %d rounds\n", kRagdolls,
              nested ? "nested" : "sibling", kRagdolls * kLimbCount, kRagdolls * (kLimbCount - 1), steps, kStep, rounds);
  Timing best;
  best.bare = best.physics = best.frame = 1e9;
  for (int r = 0; r < rounds; ++r) {
    Timing t = round(steps, nested);
    best.bare = std::min(best.bare, t.bare);
    best.physics = std::min(best.physics, t.physics);
    best.frame = std::min(best.frame, t.frame);
    best.bareHeight = t.bareHeight;
    best.engineHeight = t.engineHeight;
    best.bareAwake = t.bareAwake;
    best.engineAwake = t.engineAwake;
  }
  std::printf("same world: pelvis height %.3f m (bare) vs %.3f m (engine); awake bodies at the end %d vs %d\n",
              best.bareHeight, best.engineHeight, best.bareAwake, best.engineAwake);
  std::printf("bare Box2D step:            %8.3f ms\n", best.bare * 1e3);
  std::printf("engine physics step:        %8.3f ms   ratio %.3f\n", best.physics * 1e3, best.physics / best.bare);
  std::printf("engine frame (with a step): %8.3f ms   ratio %.3f\n", best.frame * 1e3, best.frame / best.bare);
  return 0;
}
