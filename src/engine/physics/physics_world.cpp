// The world itself: Box2D callbacks (they only record), making and ending the Box2D world, gravity,
// and which layers and pairs of colliders may touch.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  // Two capsules touch when their own test says so (see rounded_shapes.h): Box2D's begin for them
  // is left to the PreSolve that follows it at once, which begins and ends them.
  void BeginContact(b2Contact* c) override {
    if (!shapes::capsulePair(*c)) w_.beginContact(handleOf(c));
  }
  void EndContact(b2Contact* c) override { w_.endContact(handleOf(c)); }
  void PreSolve(b2Contact* c, const b2Manifold* old) override {
    switch (shapes::collideCapsules(*c, *old)) {
      case shapes::CapsuleContact::Touching: w_.beginContact(handleOf(c)); break;
      case shapes::CapsuleContact::Apart: w_.endContact(handleOf(c)); break;
      case shapes::CapsuleContact::NotCapsules: break;
    }
  }

 private:
  PhysicsWorld& w_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return true;
    if (!(w_.collide_[a->layer_] & (1u << b->layer_))) return false;
    // Ignored pairs are mostly a ragdoll's own limbs, a handful per collider: a short scan of the
    // shorter list is cheaper than the hash set, which answers for colliders that ignore many.
    const std::vector<uint32_t>& mine = a->ignoredWith_.size() <= b->ignoredWith_.size() ? a->ignoredWith_ : b->ignoredWith_;
    if (mine.empty()) return true;
    if (mine.size() <= 16) {
      uint32_t other = &mine == &a->ignoredWith_ ? b->id_ : a->id_;
      return std::find(mine.begin(), mine.end(), other) == mine.end();
    }
    return !w_.ignored_.contains(pairKey(a->id_, b->id_));
  }

 private:
  PhysicsWorld& w_;
};

// Box2D drops joints and fixtures of a body it destroys; we normally remove them first.
class PhysicsWorld::Goodbye : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (j && b2(j->joint_) == joint) j->joint_ = nullptr;
  }
  void SayGoodbye(b2Fixture* f) override {
    if (Collider* c = colliderOf(f)) {
      c->fixtures_.erase(std::remove(c->fixtures_.begin(), c->fixtures_.end(), handleOf(f)), c->fixtures_.end());
      c->proxies_.clear();
    }
  }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      goodbye_(std::make_unique<Goodbye>()) {
  hookUp();
  for (uint32_t& m : collide_) m = 0xFFFFFFFFu;
}

void PhysicsWorld::hookUp() {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetDestructionListener(goodbye_.get());
  b2BodyDef d;
  ground_ = handleOf(world_->CreateBody(&d));
}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object before its subsystems, so no component points in here now.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return v2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
  if (!finite(g)) return;
  world_->SetGravity(b2v(g));
  for (Rigidbody2D* rb : bodies_) b2(rb->body_)->SetAwake(true);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::error("Layer collision: layer out of range");
    return;
  }
  if (on) {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  } else {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  }
  for (Collider* c : colliders_) refilter(c);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (collide_[a] >> b) & 1u;
}

void PhysicsWorld::ignoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  uint64_t key = pairKey(a->id_, b->id_);
  if (ignore) {
    if (!ignored_.insert(key, 0)) return;
    // Partners destroyed since leave their ids behind: drop them now and then.
    auto add = [this](Collider* c, uint32_t other) {
      auto& v = c->ignoredWith_;
      if (v.size() >= 32 && (v.size() & (v.size() - 1)) == 0)
        v.erase(std::remove_if(v.begin(), v.end(), [&](uint32_t id) { return !ignored_.contains(pairKey(c->id_, id)); }),
                v.end());
      v.push_back(other);
    };
    add(a, b->id_);
    add(b, a->id_);
  } else {
    if (!ignored_.erase(key)) return;
    auto forget = [](std::vector<uint32_t>& v, uint32_t id) { v.erase(std::remove(v.begin(), v.end(), id), v.end()); };
    forget(a->ignoredWith_, b->id_);
    forget(b->ignoredWith_, a->id_);
  }
  refilter(a);
  refilter(b);
}

bool PhysicsWorld::ignoring(const Collider* a, const Collider* b) const {
  return a && b && ignored_.contains(pairKey(a->id_, b->id_));
}

void PhysicsWorld::refilter(Collider* c) {
  for (b2Fixture* f : b2(c->fixtures_)) f->Refilter();
}

}  // namespace eng
