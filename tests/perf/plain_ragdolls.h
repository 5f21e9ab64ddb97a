#pragma once
// The baseline a game's crowd is measured against: what a lean Box2D program of the same job costs.
// A street (a static box) and a row of ragdolls of eleven limbs, one box fixture each, on ten
// limited hinges, that walk along it the way the game's zombies do: every step each limb is turned
// towards the angle of a walking pose (as the game's limbs follow their animated bones, within the
// same turn rate) and the pelvis is pushed to the walker's speed, 0.7 to 2.7 m/s (the game's gaits). Limbs touch the
// street only: not their own body's limbs, not other ragdolls (the game's zombies pass each other).
// Nothing but Box2D runs: no components, no callbacks, no queries.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace perf {

struct PlainLimb {
  int parent;
  float x, y;          // the limb's centre, standing, pelvis at the origin
  float w, h;          // its box
  float mass;
  float anchorY;       // the hinge, above (positive) or below the centre, in the limb's frame
  float lo, hi;        // hinge limits, degrees
};

// clang-format off
inline constexpr PlainLimb kPlainLimbs[] = {
    {-1, 0,  0.00f, 0.32f, 0.20f, 8,    0,     0,    0},    // pelvis
    { 0, 0,  0.35f, 0.30f, 0.50f, 15,  -0.25f, -45,  25},   // torso
    { 1, 0,  0.76f, 0.20f, 0.25f, 4,   -0.12f, -40,  35},   // head
    { 1, 0,  0.42f, 0.13f, 0.36f, 2,    0.16f, -70,  170},  // upper arms
    { 3, 0,  0.08f, 0.11f, 0.40f, 1.5f, 0.18f, -5,   145},  // forearms
    { 1, 0,  0.42f, 0.13f, 0.36f, 2,    0.16f, -70,  170},
    { 5, 0,  0.08f, 0.11f, 0.40f, 1.5f, 0.18f, -5,   145},
    { 0, 0, -0.25f, 0.17f, 0.44f, 6,    0.20f, -45,  110},  // thighs
    { 7, 0, -0.68f, 0.13f, 0.44f, 4,    0.20f, -140, 5},    // shins
    { 0, 0, -0.25f, 0.17f, 0.44f, 6,    0.20f, -45,  110},
    { 9, 0, -0.68f, 0.13f, 0.44f, 4,    0.20f, -140, 5},
};
// clang-format on
inline constexpr int kPlainLimbCount = 11;
inline constexpr float kPelvisHeight = 0.92f;  // standing, the shins' ends just on the street

class PlainRagdolls {
 public:
  // `count` ragdolls standing in a row from x = firstX, `spacing` apart, walking towards +x.
  // `maxTurn` caps the angular speed a limb is asked for (radians per second).
  PlainRagdolls(int count, float firstX, float spacing, uint32_t seed, float maxTurn)
      : world_(b2Vec2(0, -9.81f)), maxTurn_(maxTurn) {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2Body* ground = world_.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(2000, 0.5f);
    b2FixtureDef gfd;
    gfd.shape = &gs;
    gfd.friction = 1.0f;
    gfd.filter.categoryBits = kStreet;
    ground->CreateFixture(&gfd);
    std::vector<float> speeds, phases;
    walkers(count, seed, speeds, phases);
    for (int i = 0; i < count; ++i) {
      Walker w;
      w.speed = speeds[static_cast<size_t>(i)];
      w.phase = phases[static_cast<size_t>(i)];
      const float x0 = firstX + spacing * static_cast<float>(i);
      for (int k = 0; k < kPlainLimbCount; ++k) {
        const PlainLimb& d = kPlainLimbs[k];
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(x0 + d.x, kPelvisHeight + d.y);
        b2Body* b = world_.CreateBody(&bd);
        b2PolygonShape s;
        s.SetAsBox(d.w * 0.5f, d.h * 0.5f);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = d.mass / (d.w * d.h);
        fd.friction = 0.6f;
        fd.filter.categoryBits = kLimb;
        fd.filter.maskBits = kStreet;
        b->CreateFixture(&fd);
        w.limbs[k] = b;
        if (d.parent >= 0) {
          b2RevoluteJointDef jd;
          b2Body* parent = w.limbs[d.parent];
          jd.Initialize(parent, b, b->GetWorldPoint(b2Vec2(0, d.anchorY)));
          jd.enableLimit = true;
          jd.lowerAngle = d.lo * b2_pi / 180;
          jd.upperAngle = d.hi * b2_pi / 180;
          world_.CreateJoint(&jd);
        }
        w.mass += b->GetMass();
      }
      walkers_.push_back(w);
    }
  }

  // The walking pose at a phase of the stride: each limb's angle in radians. Facing +x: a forward
  // turn is clockwise (negative), arms held out ahead are positive. Each knee bends while its leg
  // swings through and is straight while it bears the weight.
  static void walkPose(float phase, float pose[kPlainLimbCount]) {
    const float s = std::sin(phase), c = std::cos(phase);
    const float kneeL = -0.8f * std::max(0.0f, c), kneeR = -0.8f * std::max(0.0f, -c);
    const float p[kPlainLimbCount] = {0,        -0.08f, -0.1f, 1.4f, 1.5f, 1.3f, 1.4f, 0.4f * s, 0.4f * s + kneeL,
                                      -0.4f * s, -0.4f * s + kneeR};
    for (int k = 0; k < kPlainLimbCount; ++k) pose[k] = p[k];
  }
  // How fast a walker's stride turns, radians per second per m/s of its speed.
  static constexpr float kStride = 3.0f;
  // The force that holds a walker of `mass` at `speed`, moving at `now` (m/s).
  static float push(float mass, float speed, float now) { return mass * (speed - now) / 0.25f; }
  // The walkers' speeds and first phases, drawn as the constructor draws them.
  static void walkers(int count, uint32_t seed, std::vector<float>& speeds, std::vector<float>& phases) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> speed(0.7f, 2.7f), phase(0.0f, 6.2831853f);
    for (int i = 0; i < count; ++i) {
      speeds.push_back(speed(rng));
      phases.push_back(phase(rng));
    }
  }

  // Before each step: every limb turns towards its pose, every pelvis is pushed to its speed.
  void drive(float dt) {
    for (Walker& w : walkers_) {
      w.phase += dt * w.speed * kStride;
      float pose[kPlainLimbCount];
      walkPose(w.phase, pose);
      for (int k = 0; k < kPlainLimbCount; ++k) {
        b2Body* b = w.limbs[k];
        const float want = std::remainder(pose[k] - b->GetAngle(), 2 * b2_pi) / dt;
        b->SetAngularVelocity(b2Clamp(want, -maxTurn_, maxTurn_));
      }
      b2Body* pelvis = w.limbs[0];
      pelvis->ApplyForceToCenter(b2Vec2(push(w.mass, w.speed, pelvis->GetLinearVelocity().x), 0), true);
    }
  }

  void step(float dt, int velocityIterations, int positionIterations) {
    drive(dt);
    world_.Step(dt, velocityIterations, positionIterations);
  }

  int bodies() const { return world_.GetBodyCount() - 1; }
  int joints() const { return world_.GetJointCount(); }
  int contacts() const { return world_.GetContactCount(); }
  int touching() const {
    int n = 0;
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
  }
  // The mean speed of the pelvises along the street.
  float pelvisSpeed() const {
    float v = 0;
    for (const Walker& w : walkers_) v += w.limbs[0]->GetLinearVelocity().x;
    return walkers_.empty() ? 0 : v / static_cast<float>(walkers_.size());
  }
  // The mean height of the pelvises (they walk, not lie).
  float pelvisHeight() const {
    float h = 0;
    for (const Walker& w : walkers_) h += w.limbs[0]->GetPosition().y;
    return walkers_.empty() ? 0 : h / static_cast<float>(walkers_.size());
  }
  b2World& box2d() { return world_; }

 private:
  static constexpr uint16_t kStreet = 1, kLimb = 2;
  struct Walker {
    b2Body* limbs[kPlainLimbCount] = {};
    float speed = 1, phase = 0, mass = 0;
  };
  b2World world_;
  float maxTurn_;
  std::vector<Walker> walkers_;
};

}  // namespace perf
