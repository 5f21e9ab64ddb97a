#pragma once
// A bare Box2D world that mirrors the game's: the same bodies (type, mass, damping, sleep state),
// the same fixtures (shapes, friction, restitution, sensors) and the same joints, and a contact
// filter of the kind a plain Box2D program writes (a 32 x 32 layer matrix and a group per ragdoll
// whose limbs do not touch each other). The benchmark steps it as often as the game stepped in a
// frame, so the bare cost is what Box2D alone needs for the world the game simulated.
//
// It follows the game's motion the way a plain program drives its ragdolls: before each step every
// moving body is given the velocity that takes it to where the game's body went, and Box2D does the
// rest (broad phase, contacts, joints, continuous collision), so the contacts it keeps are its own.
// sync() copies what came, went or changed between frames and sets those targets; aim() sets the
// velocities before a step. Neither is part of the timed cost.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_world.h"
#include "game/zombies/NoSelfCol.h"

namespace perf {

class BareTwin {
 public:
  explicit BareTwin(eng::PhysicsWorld& game) : game_(game), world_(eng::box2d(game).GetGravity()) {
    world_.SetContactFilter(&filter_);
    world_.SetDestructionListener(&goodbye_);
    goodbye_.twin = this;
  }
  BareTwin(const BareTwin&) = delete;
  BareTwin& operator=(const BareTwin&) = delete;

  // Matches the game's world as it stands now.
  void sync() {
    b2World& g = eng::box2d(game_);
    world_.SetGravity(g.GetGravity());
    world_.SetAllowSleeping(g.GetAllowSleeping());
    world_.SetWarmStarting(g.GetWarmStarting());
    world_.SetContinuousPhysics(g.GetContinuousPhysics());
    world_.SetSubStepping(g.GetSubStepping());
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) filter_.matrix[a][b] = game_.layersCollide(a, b);
    ++epoch_;
    mapRagdolls();
    for (b2Body* gb = g.GetBodyList(); gb; gb = gb->GetNext()) syncBody(gb);
    for (auto it = bodies_.begin(); it != bodies_.end();) {
      if (it->second.epoch != epoch_) {
        for (FixtureCopy& fc : it->second.fixtures) delete fc.tag;
        world_.DestroyBody(it->second.twin);  // its joints go with it (see Goodbye)
        it = bodies_.erase(it);
      } else {
        ++it;
      }
    }
    for (b2Joint* gj = g.GetJointList(); gj; gj = gj->GetNext()) syncJoint(gj);
    for (auto it = joints_.begin(); it != joints_.end();) {
      if (it->second.epoch != epoch_) {
        world_.DestroyJoint(it->second.twin);
        it = joints_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Before the first of `stepsLeft` steps of dt: each moving body heads for its target so that it
  // arrives with the last of them.
  void aim(float dt, int stepsLeft) {
    const float span = dt * static_cast<float>(std::max(stepsLeft, 1));
    for (auto& [g, copy] : bodies_) {
      b2Body* t = copy.twin;
      if (t->GetType() == b2_staticBody || !t->IsEnabled()) continue;
      if (!copy.awake) {
        if (t->IsAwake()) t->SetAwake(false);
        continue;
      }
      const b2Vec2 d = copy.targetPosition - t->GetPosition();
      const float turn = std::remainder(copy.targetAngle - t->GetAngle(), 2.0f * b2_pi);
      t->SetLinearVelocity((1.0f / span) * d);
      t->SetAngularVelocity(turn / span);
    }
  }

  // The other way to drive the twin: from the game's own state at the start of each of its steps
  // (positions, velocities, sleep), recorded through the world's beforeStep hook. The twin then
  // solves the same problem the game's Box2D solved, limbs driven as hard as the game drives them,
  // where aiming only follows the smoothed result.
  void recordStarts() {
    // Runs inside the game's timed frame: the lists are kept from frame to frame so that the
    // recording allocates nothing once they have grown.
    game_.beforeStep = [this](eng::PhysicsWorld& w) {
      b2World& g = eng::box2d(w);
      if (usedStarts_ == starts_.size()) starts_.emplace_back();
      std::vector<Start>& s = starts_[usedStarts_++];
      s.clear();
      for (b2Body* b = g.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsEnabled())
          s.push_back({b, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(), b->GetAngularVelocity(), b->IsAwake()});
    };
  }
  // Steps recorded since the last clear.
  int recordedSteps() const { return static_cast<int>(usedStarts_); }
  // Before the twin's k-th step of this frame: every body as the game's was before its k-th.
  void start(int k) {
    if (k < 0 || k >= static_cast<int>(usedStarts_)) return;
    for (const Start& s : starts_[static_cast<size_t>(k)]) {
      b2Body* t = twinOf(s.body);
      if (!t) continue;
      // Placed only when it drifted: a placement re-files every fixture in the broad phase, which
      // the game's step does not pay for.
      const b2Vec2 off = s.position - t->GetPosition();
      if (off.LengthSquared() > kDrift * kDrift || std::fabs(std::remainder(s.angle - t->GetAngle(), 2.0f * b2_pi)) > kDrift)
        t->SetTransform(s.position, s.angle);
      t->SetLinearVelocity(s.velocity);
      t->SetAngularVelocity(s.spin);
      if (t->IsAwake() != s.awake) t->SetAwake(s.awake);
    }
  }
  void clearStarts() { usedStarts_ = 0; }

  // How far the twin's moving bodies are from the game's, now.
  struct Drift {
    double mean = 0;
    double worst = 0;
  };
  Drift driftFromGame() const {
    Drift d;
    int n = 0;
    for (const auto& [g, copy] : bodies_) {
      if (g->GetType() != b2_dynamicBody || !g->IsEnabled() || !copy.twin) continue;
      const double e = (g->GetPosition() - copy.twin->GetPosition()).Length();
      d.mean += e;
      d.worst = std::max(d.worst, e);
      ++n;
    }
    if (n > 0) d.mean /= n;
    return d;
  }

  void step(float dt) { world_.Step(dt, game_.velocityIterations, game_.positionIterations); }

  b2World& box2d() { return world_; }
  int bodyCount() const { return world_.GetBodyCount(); }
  int jointCount() const { return world_.GetJointCount(); }
  // Contacts whose shapes touch.
  int touchingContacts() {
    int n = 0;
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
  }

 private:
  // Per twin fixture: what the filter reads.
  struct FixtureTag {
    int layer = 0;
    int group = 0;  // > 0: a ragdoll whose limbs ignore each other
  };
  class Filter : public b2ContactFilter {
   public:
    bool matrix[32][32];
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      auto* ta = reinterpret_cast<const FixtureTag*>(a->GetUserData().pointer);
      auto* tb = reinterpret_cast<const FixtureTag*>(b->GetUserData().pointer);
      if (!ta || !tb) return true;
      if (ta->group > 0 && ta->group == tb->group) return false;
      return matrix[ta->layer][tb->layer];
    }
  };
  class Goodbye : public b2DestructionListener {
   public:
    BareTwin* twin = nullptr;
    void SayGoodbye(b2Joint* j) override {
      for (auto it = twin->joints_.begin(); it != twin->joints_.end(); ++it)
        if (it->second.twin == j) {
          twin->joints_.erase(it);
          return;
        }
    }
    void SayGoodbye(b2Fixture*) override {}
  };

  struct FixtureCopy {
    b2Fixture* game;
    b2Fixture* twin;
    eng::Ref<eng::Collider> collider;
    FixtureTag* tag;
  };
  struct BodyCopy {
    b2Body* twin = nullptr;
    eng::Ref<eng::Rigidbody2D> owner;
    std::vector<FixtureCopy> fixtures;
    uint64_t epoch = 0;
    b2Vec2 targetPosition{0, 0};
    float targetAngle = 0;
    bool awake = true;
  };
  // Farther than this from the game's body between two frames: moved by code, not by the step.
  static constexpr float kJump = 0.5f;
  static constexpr float kJumpAngle = 1.0f;
  static constexpr float kDrift = 0.01f;
  struct Start {
    b2Body* body;
    b2Vec2 position;
    float angle;
    b2Vec2 velocity;
    float spin;
    bool awake;
  };
  std::vector<std::vector<Start>> starts_;
  size_t usedStarts_ = 0;
  struct JointCopy {
    b2Joint* twin = nullptr;
    b2Body* gameA = nullptr;
    b2Body* gameB = nullptr;
    uint64_t epoch = 0;
  };

  static eng::Rigidbody2D* ownerOf(b2Body* b) { return reinterpret_cast<eng::Rigidbody2D*>(b->GetUserData().pointer); }
  static eng::Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<eng::Collider*>(f->GetUserData().pointer); }

  static bool sameShape(const b2Shape* a, const b2Shape* b) {
    if (a->GetType() != b->GetType() || a->m_radius != b->m_radius) return false;
    switch (a->GetType()) {
      case b2Shape::e_circle:
        return static_cast<const b2CircleShape*>(a)->m_p == static_cast<const b2CircleShape*>(b)->m_p;
      case b2Shape::e_polygon: {
        auto* pa = static_cast<const b2PolygonShape*>(a);
        auto* pb = static_cast<const b2PolygonShape*>(b);
        if (pa->m_count != pb->m_count) return false;
        for (int i = 0; i < pa->m_count; ++i)
          if (!(pa->m_vertices[i] == pb->m_vertices[i])) return false;
        return true;
      }
      case b2Shape::e_edge: {
        auto* ea = static_cast<const b2EdgeShape*>(a);
        auto* eb = static_cast<const b2EdgeShape*>(b);
        return ea->m_vertex1 == eb->m_vertex1 && ea->m_vertex2 == eb->m_vertex2;
      }
      default:
        return false;  // chains are rebuilt every time (the game makes none)
    }
  }

  // The ragdoll group of a collider: its body's number while the body ignores its own limbs. A
  // flip leaves a ragdoll's limbs outside its body object, so the bodies are asked for their limbs.
  void mapRagdolls() {
    ragdollOf_.clear();
    for (game::NoSelfCol* nsc : engine().findObjectsOfType<game::NoSelfCol>())
      for (eng::Collider* c : nsc->colliders()) ragdollOf_[c] = nsc;
  }
  int groupOf(eng::Collider* c) {
    auto r = ragdollOf_.find(c);
    if (r == ragdollOf_.end()) return 0;
    game::NoSelfCol* nsc = r->second;
    eng::Collider* other = nullptr;
    for (eng::Collider* o : nsc->colliders())
      if (o != c) {
        other = o;
        break;
      }
    if (!other || !game_.ignoring(c, other)) return 0;
    auto it = groups_.find(nsc);
    if (it == groups_.end()) it = groups_.emplace(nsc, static_cast<int>(groups_.size()) + 1).first;
    return it->second;
  }
  eng::Engine& engine() { return eng::Engine::current(); }

  bool fixturesMatch(b2Body* gb, const BodyCopy& copy) const {
    size_t i = 0;
    for (b2Fixture* f = gb->GetFixtureList(); f; f = f->GetNext(), ++i) {
      if (i >= copy.fixtures.size()) return false;
      const FixtureCopy& fc = copy.fixtures[i];
      if (fc.game != f || !fc.collider || fc.collider.get() != colliderOf(f)) return false;
      if (fc.twin->IsSensor() != f->IsSensor() || !sameShape(fc.twin->GetShape(), f->GetShape())) return false;
    }
    return i == copy.fixtures.size();
  }

  void buildFixtures(b2Body* gb, BodyCopy& copy) {
    for (FixtureCopy& fc : copy.fixtures) {
      copy.twin->DestroyFixture(fc.twin);
      delete fc.tag;
    }
    copy.fixtures.clear();
    for (b2Fixture* f = gb->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef d;
      d.shape = f->GetShape();
      d.friction = f->GetFriction();
      d.restitution = f->GetRestitution();
      d.restitutionThreshold = f->GetRestitutionThreshold();
      d.density = f->GetDensity();
      d.isSensor = f->IsSensor();
      d.filter = f->GetFilterData();
      auto* tag = new FixtureTag;
      d.userData.pointer = reinterpret_cast<uintptr_t>(tag);
      copy.fixtures.push_back({f, copy.twin->CreateFixture(&d), eng::Ref<eng::Collider>(colliderOf(f)), tag});
    }
  }

  void syncBody(b2Body* gb) {
    BodyCopy& copy = bodies_[gb];
    eng::Rigidbody2D* owner = ownerOf(gb);
    if (copy.twin && (copy.owner.get() != owner || copy.twin->GetType() != gb->GetType())) {
      for (FixtureCopy& fc : copy.fixtures) delete fc.tag;
      world_.DestroyBody(copy.twin);
      copy = BodyCopy{};
    }
    const bool fresh = !copy.twin;
    if (!copy.twin) {
      b2BodyDef d;
      d.type = gb->GetType();
      d.position = gb->GetPosition();
      d.angle = gb->GetAngle();
      copy.twin = world_.CreateBody(&d);
      copy.owner = owner;
    }
    b2Body* t = copy.twin;
    copy.epoch = epoch_;
    if (!fixturesMatch(gb, copy)) buildFixtures(gb, copy);
    for (FixtureCopy& fc : copy.fixtures) {
      eng::Collider* c = fc.collider.get();
      FixtureTag want{c ? c->object()->layer() : 0, groupOf(c)};
      if (want.layer != fc.tag->layer || want.group != fc.tag->group) {
        *fc.tag = want;
        fc.twin->Refilter();
      }
      if (fc.twin->GetFriction() != fc.game->GetFriction()) fc.twin->SetFriction(fc.game->GetFriction());
      if (fc.twin->GetRestitution() != fc.game->GetRestitution()) fc.twin->SetRestitution(fc.game->GetRestitution());
    }
    if (t->IsEnabled() != gb->IsEnabled()) t->SetEnabled(gb->IsEnabled());
    t->SetBullet(gb->IsBullet());
    t->SetFixedRotation(gb->IsFixedRotation());
    t->SetSleepingAllowed(gb->IsSleepingAllowed());
    t->SetGravityScale(gb->GetGravityScale());
    t->SetLinearDamping(gb->GetLinearDamping());
    t->SetAngularDamping(gb->GetAngularDamping());
    if (gb->GetType() == b2_dynamicBody) {
      b2MassData gm, tm;
      gb->GetMassData(&gm);
      t->GetMassData(&tm);
      if (gm.mass != tm.mass || gm.I != tm.I || !(gm.center == tm.center)) t->SetMassData(&gm);
    }
    // A body the game placed by code (a spawn, a flip) jumps there, as the game's did.
    const b2Vec2 off = gb->GetPosition() - t->GetPosition();
    if (fresh || off.LengthSquared() > kJump * kJump ||
        std::fabs(std::remainder(gb->GetAngle() - t->GetAngle(), 2.0f * b2_pi)) > kJumpAngle) {
      t->SetTransform(gb->GetPosition(), gb->GetAngle());
      t->SetLinearVelocity(gb->GetLinearVelocity());
      t->SetAngularVelocity(gb->GetAngularVelocity());
    }
    copy.targetPosition = gb->GetPosition();
    copy.targetAngle = gb->GetAngle();
    copy.awake = gb->IsAwake();
  }

  b2Body* twinOf(b2Body* gb) {
    auto it = bodies_.find(gb);
    return it == bodies_.end() ? nullptr : it->second.twin;
  }

  b2Joint* makeJoint(b2Joint* gj, b2Body* a, b2Body* b) {
    switch (gj->GetType()) {
      case e_revoluteJoint: {
        auto* r = static_cast<b2RevoluteJoint*>(gj);
        b2RevoluteJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.enableMotor = r->IsMotorEnabled();
        d.motorSpeed = r->GetMotorSpeed();
        d.maxMotorTorque = r->GetMaxMotorTorque();
        d.collideConnected = r->GetCollideConnected();
        return world_.CreateJoint(&d);
      }
      case e_distanceJoint: {
        auto* r = static_cast<b2DistanceJoint*>(gj);
        b2DistanceJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.length = r->GetLength();
        d.minLength = r->GetMinLength();
        d.maxLength = r->GetMaxLength();
        d.stiffness = r->GetStiffness();
        d.damping = r->GetDamping();
        d.collideConnected = r->GetCollideConnected();
        return world_.CreateJoint(&d);
      }
      default:
        return nullptr;  // the game makes hinges and distance joints only
    }
  }

  void syncJoint(b2Joint* gj) {
    b2Body* a = twinOf(gj->GetBodyA());
    b2Body* b = twinOf(gj->GetBodyB());
    if (!a || !b) return;
    auto it = joints_.find(gj);
    if (it != joints_.end() &&
        (it->second.gameA != gj->GetBodyA() || it->second.gameB != gj->GetBodyB() ||
         it->second.twin->GetBodyA() != a || it->second.twin->GetBodyB() != b)) {
      world_.DestroyJoint(it->second.twin);
      joints_.erase(it);
      it = joints_.end();
    }
    if (it == joints_.end()) {
      b2Joint* tj = makeJoint(gj, a, b);
      if (!tj) return;
      it = joints_.emplace(gj, JointCopy{tj, gj->GetBodyA(), gj->GetBodyB(), 0}).first;
    }
    it->second.epoch = epoch_;
    if (gj->GetType() == e_revoluteJoint) {
      auto* g = static_cast<b2RevoluteJoint*>(gj);
      auto* t = static_cast<b2RevoluteJoint*>(it->second.twin);
      if (t->IsLimitEnabled() != g->IsLimitEnabled()) t->EnableLimit(g->IsLimitEnabled());
      if (t->GetLowerLimit() != g->GetLowerLimit() || t->GetUpperLimit() != g->GetUpperLimit())
        t->SetLimits(g->GetLowerLimit(), g->GetUpperLimit());
      if (t->IsMotorEnabled() != g->IsMotorEnabled()) t->EnableMotor(g->IsMotorEnabled());
      t->SetMotorSpeed(g->GetMotorSpeed());
      t->SetMaxMotorTorque(g->GetMaxMotorTorque());
    }
  }

 public:
  ~BareTwin() {
    game_.beforeStep = nullptr;
    for (auto& [g, copy] : bodies_)
      for (FixtureCopy& fc : copy.fixtures) delete fc.tag;
  }

 private:
  eng::PhysicsWorld& game_;
  b2World world_;
  Filter filter_;
  Goodbye goodbye_;
  std::unordered_map<b2Body*, BodyCopy> bodies_;
  std::unordered_map<b2Joint*, JointCopy> joints_;
  std::unordered_map<const game::NoSelfCol*, int> groups_;
  std::unordered_map<const eng::Collider*, game::NoSelfCol*> ragdollOf_;
  uint64_t epoch_ = 0;
};

}  // namespace perf
