// What the engine's physics layer costs over a plain Box2D program of the same job: a crowd of
// ragdolls of eleven single-fixture limbs on ten limited hinges walking along the street in a row
// 0.9 m apart (tests/perf/plain_ragdolls.h), their limbs touching the street only. Once built from
// components (Rigidbody2D, BoxCollider2D, HingeJoint2D, layers) and driven through them (each limb
// turned towards its pose with moveRotation, the pelvis pushed with addForce), stepped by the
// physics world; once the plain program in bare Box2D, driven the same way. The two are stepped
// interleaved, step by step, at 0.02 s with the world's iterations. Prints per step the mean (the
// median of five blocks), the 99th percentile and the worst of each, their contacts and the ratio;
// and whole engine frames with one step each.
//
//   physics_bench [--ragdolls N] [--steps N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../tests/perf/plain_ragdolls.h"
#include "../tests/perf/series.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_box2d.h"
#include "game/zombies/CopyAnim.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using perf::Clock;
using perf::ms;
using perf::Series;

constexpr float kStep = 0.02f;
constexpr int kLimbLayer = 9;
const float kMaxTurn = game::CopyAnim::kMaxTurn;  // degrees per second, as the game's limbs

// The same crowd through the engine's components.
struct EngineCrowd {
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.subsystem<eng::PhysicsWorld>();
  struct Walker {
    eng::Rigidbody2D* limbs[perf::kPlainLimbCount] = {};
    float speed = 1, phase = 0, mass = 0;
  };
  std::vector<Walker> walkers;

  EngineCrowd(int count, float firstX, float spacing, uint32_t seed) {
    world.setLayerCollision(kLimbLayer, kLimbLayer, false);
    eng::BuildScope scope;
    eng::Object* ground = eng::Object::create("Street");
    ground->transform().setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<eng::BoxCollider2D>(Vec2(4000, 1))->setFriction(1.0f);
    std::vector<float> speeds, phases;
    perf::PlainRagdolls::walkers(count, seed, speeds, phases);
    for (int i = 0; i < count; ++i) {
      Walker w;
      w.speed = speeds[static_cast<size_t>(i)];
      w.phase = phases[static_cast<size_t>(i)];
      eng::Object* root = eng::Object::create("Physics_Parent");
      const float x0 = firstX + spacing * static_cast<float>(i);
      for (int k = 0; k < perf::kPlainLimbCount; ++k) {
        const perf::PlainLimb& d = perf::kPlainLimbs[k];
        eng::Object* limb = eng::Object::create("Limb", root);
        limb->setLayer(kLimbLayer);
        limb->transform().setPosition(Vec3(x0 + d.x, perf::kPelvisHeight + d.y, 0));
        auto* rb = limb->addComponent<eng::Rigidbody2D>();
        rb->setMass(d.mass);
        limb->addComponent<eng::BoxCollider2D>(Vec2(d.w, d.h))->setFriction(0.6f);
        if (d.parent >= 0) {
          auto* j = limb->addComponent<eng::HingeJoint2D>();
          j->setConnectedBody(w.limbs[d.parent]);
          j->setAnchor(Vec2(0, d.anchorY));
          j->setUseLimits(true);
          j->setLimits(d.lo, d.hi);
        }
        w.limbs[k] = rb;
        w.mass += d.mass;
      }
      walkers.push_back(w);
    }
  }

  // As the plain program drives its walkers, through the components.
  void drive(float dt) {
    for (Walker& w : walkers) {
      w.phase += dt * w.speed * perf::PlainRagdolls::kStride;
      float pose[perf::kPlainLimbCount];
      perf::PlainRagdolls::walkPose(w.phase, pose);
      for (int k = 0; k < perf::kPlainLimbCount; ++k) {
        eng::Rigidbody2D* rb = w.limbs[k];
        const float now = rb->rotation();
        const float turn = std::remainder(pose[k] * eng::kRad2Deg - now, 360.0f);
        rb->moveRotation(now + std::clamp(turn, -kMaxTurn * dt, kMaxTurn * dt));
      }
      eng::Rigidbody2D* pelvis = w.limbs[0];
      pelvis->addForce(Vec2(perf::PlainRagdolls::push(w.mass, w.speed, pelvis->velocity().x), 0));
    }
  }

  float pelvisHeight() const {
    float h = 0;
    for (const Walker& w : walkers) h += w.limbs[0]->position().y;
    return walkers.empty() ? 0 : h / static_cast<float>(walkers.size());
  }
  int touching() {
    int n = 0;
    for (b2Contact* c = eng::box2d(world).GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int ragdolls = 100, steps = 600;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--ragdolls") && i + 1 < argc) {
      ragdolls = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc) {
      steps = std::max(5, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "physics_bench: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  eng::log::setEcho(false);
  EngineCrowd crowd(ragdolls, 3, 0.9f, 7);
  perf::PlainRagdolls plain(ragdolls, 3, 0.9f, 7, kMaxTurn * eng::kDeg2Rad);
  const int vi = crowd.world.velocityIterations, pi = crowd.world.positionIterations;
  // A second of walking first, so both crowds are in their stride.
  for (int i = 0; i < 50; ++i) {
    crowd.drive(kStep);
    crowd.world.physicsStep(kStep);
    plain.step(kStep, vi, pi);
  }
  Series engineSteps, plainSteps;
  double engineContacts = 0, plainContacts = 0;
  for (int i = 0; i < steps; ++i) {
    auto t0 = Clock::now();
    crowd.drive(kStep);
    crowd.world.physicsStep(kStep);
    auto t1 = Clock::now();
    plain.step(kStep, vi, pi);
    auto t2 = Clock::now();
    engineSteps.v.push_back(ms(t0, t1));
    plainSteps.v.push_back(ms(t1, t2));
    engineContacts += crowd.touching();
    plainContacts += plain.touching();
  }
  // Whole engine frames, one step each (the per-component calls of a frame included).
  Series frames;
  for (int i = 0; i < steps / 2; ++i) {
    auto t0 = Clock::now();
    crowd.drive(kStep);
    crowd.engine.frame(kStep);
    frames.v.push_back(ms(t0, Clock::now()));
  }
  const double plainMean = plainSteps.blockMedian();
  std::printf("%d walking ragdolls of %d single-fixture limbs on %d hinges, %d steps of %.2f s, %d/%d iterations\n",
              ragdolls, perf::kPlainLimbCount, perf::kPlainLimbCount - 1, steps, kStep, vi, pi);
  std::printf("%-26s %9s %9s %9s %9s %8s\n", "", "mean ms", "p99 ms", "worst ms", "touching", "x plain");
  std::printf("%-26s %9.3f %9.3f %9.3f %9.0f %8.2f   pelvises at %.2f m\n", "plain Box2D step", plainMean,
              plainSteps.percentile(0.99), plainSteps.percentile(1.0), plainContacts / steps, 1.0,
              plain.pelvisHeight());
  std::printf("%-26s %9.3f %9.3f %9.3f %9.0f %8.2f   pelvises at %.2f m\n", "engine physics step",
              engineSteps.blockMedian(), engineSteps.percentile(0.99), engineSteps.percentile(1.0),
              engineContacts / steps, plainMean > 0 ? engineSteps.blockMedian() / plainMean : 0.0,
              crowd.pelvisHeight());
  std::printf("%-26s %9.3f %9.3f %9.3f %9s %8.2f\n", "engine frame (with a step)", frames.blockMedian(),
              frames.percentile(0.99), frames.percentile(1.0), "", plainMean > 0 ? frames.blockMedian() / plainMean : 0.0);
  return 0;
}
