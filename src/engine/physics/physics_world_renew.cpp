// Handing everything the world holds to a fresh Box2D world, so the memory of a crowd goes back.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

void PhysicsWorld::sceneUnloaded() {
  if (peakContacts_ >= renewAfterContacts) renew();
}

void PhysicsWorld::renew() {
  if (inStep_ || deliverDepth_ > 0) {
    log::warn("Physics: the world cannot be renewed during a step");
    return;
  }
  // Joints are rebuilt from their components the way a flip rebuilds them, which keeps the present
  // joint angles.
  std::vector<Joint2D*> joints;
  for (b2Joint* bj = world_->GetJointList(); bj; bj = bj->GetNext())
    if (auto* j = reinterpret_cast<Joint2D*>(bj->GetUserData().pointer)) joints.push_back(j);
  for (Joint2D* j : joints) releaseJoint(j);

  struct Kept {
    Rigidbody2D* rb;
    b2BodyDef def;
    bool awake;
  };
  std::vector<Kept> kept;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
    if (!rb) continue;  // the ground, or a static body a collider made for itself
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();  // the continuous angle: joints and turns count on it
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = true;
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    kept.push_back({rb, d, b->IsAwake()});
    rb->body_ = nullptr;
  }
  struct OwnBody {
    b2Vec2 position;
    float angle;
    bool enabled;
  };
  std::vector<OwnBody> own(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->ownsBody_) own[i] = {b2(c->body_)->GetPosition(), b2(c->body_)->GetAngle(), b2(c->body_)->IsEnabled()};
    c->fixtures_.clear();
    c->proxies_.clear();
    c->body_ = nullptr;
  }
  // Touching pairs lose their Box2D contacts with the old world; the new one finds those that
  // still touch right away, and the rest end in the next step, as after a shape rebuild.
  for (Pair& p : pairs_) {
    p.contacts = ContactList();
    p.count = 0;
    if (!p.limbo) {
      p.limbo = true;
      limbo_.push_back(p.key);
    }
  }

  b2World* old = world_.get();
  auto fresh = std::make_unique<World>(old->GetGravity());
  fresh->SetAllowSleeping(old->GetAllowSleeping());
  fresh->SetWarmStarting(old->GetWarmStarting());
  fresh->SetContinuousPhysics(old->GetContinuousPhysics());
  fresh->SetSubStepping(old->GetSubStepping());
  fresh->SetAutoClearForces(old->GetAutoClearForces());
  // Box2D tells no listener when a whole world goes.
  old->SetContactListener(nullptr);
  old->SetDestructionListener(nullptr);
  old->SetContactFilter(nullptr);
  world_ = std::move(fresh);
  hookUp();

  // Box2D lists bodies newest first: made again oldest first, they are solved in the same order.
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) k->rb->body_ = handleOf(world_->CreateBody(&k->def));
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->ownsBody_) {
      b2BodyDef d;
      d.type = b2_staticBody;
      d.position = own[i].position;
      d.angle = own[i].angle;
      d.enabled = own[i].enabled;
      c->body_ = handleOf(world_->CreateBody(&d));
    } else {
      c->body_ = c->rigidbody_->body_;
    }
    buildFixtures(c);
  }
  for (Kept& k : kept) {
    k.rb->applyMass();
    // The mass moved the centre; the motion is the recorded one.
    b2(k.rb->body_)->SetLinearVelocity(k.def.linearVelocity);
    b2(k.rb->body_)->SetAngularVelocity(k.def.angularVelocity);
  }
  for (Joint2D* j : joints)
    if (!buildJoint(j) && !j->pending_) {
      j->pending_ = true;
      waitingJoints_.push_back(j);
    }
  // A step of no time only finds and updates contacts: the pairs that still touch get theirs back
  // now. Box2D updates no contact between sleeping and static bodies, so everything is awake for
  // it and the sleepers go back to sleep after.
  world_->Step(0.0f, 0, 0);
  for (Kept& k : kept)
    if (!k.awake) b2(k.rb->body_)->SetAwake(false);

  // Our own lists give back what the crowd made them hold.
  pairs_.shrink_to_fit();
  events_.shrink_to_fit();
  delivering_.shrink_to_fit();
  stays_.shrink_to_fit();
  FlatIndex index;
  for (size_t i = 0; i < pairs_.size(); ++i) index.assign(pairs_[i].key, static_cast<uint32_t>(i));
  pairIndex_ = std::move(index);
  peakContacts_ = 0;
  ++renewals_;
}

}  // namespace eng
