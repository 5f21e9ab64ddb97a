// Contacts: Box2D's begin and end turned into pairs of colliders, and the step's events delivered
// to their objects once Box2D is done.
#include "engine/physics/physics_world_detail.h"

namespace eng {
using namespace world_detail;

// Folds Box2D's fixture contacts into one Pair per two colliders and queues begin and end events,
// which components hear later through deliverEvents or deliverPendingFor. beginContact and
// endContact keep pairs_ and pairIndex_ in step and count each pair's contacts: the first queues a
// begin, and the loss of the last can queue an end. A pair emptied while a shape is rebuilt goes
// to limbo_, where a new contact revives it or resolveLimbo or endPairsOf ends it. Handlers may
// change the pairs, so delivery takes events out of the queue first and finds moved pairs again by
// key.
void PhysicsWorld::beginContact(ContactHandle* h) {
  b2Contact* k = b2(h);
  Collider* ca = colliderOf(k->GetFixtureA());
  Collider* cb = colliderOf(k->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  uint64_t key = pairKey(ca->id_, cb->id_);
  if (const uint32_t* at = pairIndex_.find(key)) {
    Pair& p = pairs_[*at];
    if (p.contacts.contains(h)) return;  // a capsule pair still touching (see Listener)
    ++p.count;
    p.contacts.push_back(h);
    p.limbo = false;  // a rebuilt shape touches again: the contact goes on
    return;
  }
  Pair p;
  p.a = ca->id_ < cb->id_ ? ca : cb;
  p.b = ca->id_ < cb->id_ ? cb : ca;
  p.key = key;
  p.count = 1;
  p.trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
  // 0 marks a pair begun outside a step; deliverEvents compares this with stepNo_ to hold back the
  // stay of a pair begun in the current step.
  p.beganStep = inStep_ ? stepNo_ : 0;
  if (!p.trigger && k->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    Vec2 va = v2(b2(p.a->body_)->GetLinearVelocityFromWorldPoint(wm.points[0]));
    Vec2 vb = v2(b2(p.b->body_)->GetLinearVelocityFromWorldPoint(wm.points[0]));
    // The velocity of b seen from a at the first point, taken now because delivery comes later,
    // when solving may have changed both bodies.
    p.impactVelocity = vb - va;
  }
  p.contacts.push_back(h);
  pairIndex_.assign(key, static_cast<uint32_t>(pairs_.size()));
  pairs_.push_back(std::move(p));
  ++pairsEpoch_;
  queueEvent(pairs_.back(), true, !inStep_);
}

// Drops one fixture contact from its pair; a contact the pair does not hold changes nothing. With
// three contacts the count goes 3, 2, 1, and only reaching 0 leads on to an end event or to limbo.
void PhysicsWorld::endContact(ContactHandle* h) {
  b2Contact* k = b2(h);
  Collider* ca = colliderOf(k->GetFixtureA());
  Collider* cb = colliderOf(k->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  const uint32_t* at = pairIndex_.find(pairKey(ca->id_, cb->id_));
  if (!at) return;
  size_t index = *at;
  Pair& p = pairs_[index];
  if (!p.contacts.erase(h)) return;
  if (--p.count > 0) return;
  // The fixtures are being replaced, so the touch may resume: the pair stays in pairs_ with count
  // 0 and no exit is queued yet.
  if (ca->rebuilding_ || cb->rebuilding_) {
    p.limbo = true;
    limbo_.push_back(p.key);
    return;
  }
  queueEvent(p, false, !inStep_);
  erasePair(index);
}

// Moves the last pair into the hole, so order is not kept: with five pairs, erasing index 1 puts
// pair 4 there and points its key at 1. The new epoch tells deliverEvents that its saved indices
// may be wrong.
void PhysicsWorld::erasePair(size_t index) {
  ++pairsEpoch_;
  pairIndex_.erase(pairs_[index].key);
  if (index + 1 != pairs_.size()) {
    pairs_[index] = std::move(pairs_.back());
    pairIndex_.assign(pairs_[index].key, static_cast<uint32_t>(index));
  }
  pairs_.pop_back();
}

void PhysicsWorld::queueEvent(const Pair& p, bool begin, bool prior) {
  events_.push_back(Event{begin, p.trigger, prior, Ref<Collider>(p.a), Ref<Collider>(p.b), p.key});
}

void PhysicsWorld::resolveLimbo() {
  for (uint64_t key : limbo_) {
    const uint32_t* at = pairIndex_.find(key);
    // A pair that entered limbo twice has its key listed twice, and endPairsOf leaves keys behind;
    // the failed lookup skips both.
    if (!at) continue;
    Pair& p = pairs_[*at];
    if (!p.limbo || p.count > 0) continue;
    queueEvent(p, false, false);
    erasePair(*at);
  }
  limbo_.clear();
}

// Ends one collider's limbo pairs without waiting for resolveLimbo. limbo_ itself is not changed,
// so the loop stays valid while pairs are erased.
void PhysicsWorld::endPairsOf(Collider* c) {
  if (limbo_.empty()) return;
  for (uint64_t key : limbo_) {
    const uint32_t* at = pairIndex_.find(key);
    if (!at) continue;
    Pair& p = pairs_[*at];
    if (!p.limbo || p.count > 0 || (p.a != c && p.b != c)) continue;
    queueEvent(p, false, !inStep_);
    erasePair(*at);
  }
}

// Takes the collider's events out of the queue, in order, before the first handler runs: handlers
// may queue more, which would upset a walk over events_.
void PhysicsWorld::deliverPendingFor(Collider* c) {
  std::vector<Event> mine;
  for (size_t i = 0; i < events_.size();) {
    if (events_[i].a.get() == c || events_[i].b.get() == c) {
      mine.push_back(std::move(events_[i]));
      events_.erase(events_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (const Event& e : mine) deliver(e);
}

// The order matters: ends from before the step, begins, stays, then ends from within the step. A
// pair that parted between steps and met again in this one hears exit before enter; one that met
// and parted within the step hears enter before exit.
void PhysicsWorld::deliverEvents() {
  delivering_.swap(events_);
  for (const Event& e : delivering_)
    if (!e.begin && e.prior) deliver(e);
  for (const Event& e : delivering_)
    if (e.begin) deliver(e);
  stays_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i)
    if (pairs_[i].count > 0 && pairs_[i].beganStep != stepNo_) stays_.emplace_back(static_cast<uint32_t>(i), pairs_[i].key);
  const uint64_t epoch = pairsEpoch_;
  for (auto [index, key] : stays_) {
    // Handlers may end or make pairs: then find each by its key.
    Pair* p = nullptr;
    if (pairsEpoch_ == epoch) {
      p = &pairs_[index];
    } else if (const uint32_t* at = pairIndex_.find(key)) {
      p = &pairs_[*at];
    }
    if (p && p->count > 0) deliverContact(p->a, p->b, p->trigger, p, Phase::Stay);
  }
  for (const Event& e : delivering_)
    if (!e.begin && !e.prior) deliver(e);
  delivering_.clear();
  destroyedLately_.clear();
}

// An event with a collider that is gone is dropped. A begin whose pair has ended since is still
// delivered, but with p null, so a collision then has no points, a zero normal and zero velocity.
void PhysicsWorld::deliver(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  const Pair* p = nullptr;
  if (e.begin) {
    const uint32_t* at = pairIndex_.find(e.key);
    if (at && pairs_[*at].count > 0) p = &pairs_[*at];
  }
  deliverContact(a, b, e.trigger, p, e.begin ? Phase::Begin : Phase::End);
}

void PhysicsWorld::deliverContact(Collider* a, Collider* b, bool trigger, const Pair* p, Phase phase) {
  // Components that do not handle a callback drop its bit at their first one (see Component), so
  // most stays cost a look at each party's components and nothing more.
  static constexpr unsigned kBits[2][3] = {
      {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit},
      {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit}};
  const unsigned bit = kBits[trigger ? 1 : 0][static_cast<int>(phase)];
  auto listens = [bit](const Collider* c) {
    if (!(c->object()->componentWants() & bit)) return false;
    for (const auto& comp : c->object()->components())
      if ((comp->wants() & bit) && comp->isAlive()) return true;
    return false;
  };
  const bool toA = listens(a), toB = listens(b);
  if (!toA && !toB) return;

  // A handler may destroy either party at once (destroyImmediate): its collider's destruction is
  // noted in destroyedLately_, and then neither is touched again.
  const size_t destroyedBefore = destroyedLately_.size();
  auto gone = [&] {
    for (size_t i = destroyedBefore; i < destroyedLately_.size(); ++i)
      if (destroyedLately_[i] == a || destroyedLately_[i] == b) return true;
    return false;
  };
  auto send = [&](Collider* self, auto&& call) {
    if (gone()) return;
    Object* o = self->object();
    // Walked by index with the size read anew each time, since a handler may add components and
    // move the list's storage.
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* comp = o->components()[i].get();
      if ((comp->wants() & bit) && comp->isAlive()) call(comp);
      if (destroyedLately_.size() != destroyedBefore && gone()) return;
    }
  };
  if (trigger) {
    auto triggerCall = [phase](Collider* other) {
      return [phase, other](Component* comp) {
        if (phase == Phase::Begin) comp->onTriggerEnter(other);
        else if (phase == Phase::Stay) comp->onTriggerStay(other);
        else comp->onTriggerExit(other);
      };
    };
    if (toA) send(a, triggerCall(b));
    if (toB) send(b, triggerCall(a));
    return;
  }
  // Both sides' views are made before any handler runs: the pair may not outlive the first call.
  size_t slot = static_cast<size_t>(deliverDepth_) * 2;
  while (scratch_.size() < slot + 2) scratch_.push_back(std::make_unique<Collision>());
  Collision& ca = *scratch_[slot];
  Collision& cb = *scratch_[slot + 1];
  ca.contacts.clear();
  ca.normal = Vec2(0.0f);
  ca.relativeVelocity = Vec2(0.0f);
  if (p && phase != Phase::End) {
    bool haveNormal = false;
    p->contacts.forEach([&](ContactHandle* h) {
      b2Contact* k = b2(h);
      if (!k->IsTouching()) return;
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      int n = k->GetManifold()->pointCount;
      if (!haveNormal && n > 0) {
        // Box2D's normal points from fixture A to fixture B; a's view wants it pointing at a.
        Vec2 nrm = v2(wm.normal);
        // With a as fixture A and b to its right, Box2D gives (1, 0); a sees (-1, 0) and b,
        // negated below, (1, 0).
        ca.normal = colliderOf(k->GetFixtureA()) == a ? -nrm : nrm;
        haveNormal = true;
      }
      for (int i = 0; i < n; ++i) ca.contacts.push_back(v2(wm.points[i]));
    });
    if (phase == Phase::Begin) {
      ca.relativeVelocity = p->impactVelocity;
    } else if (!ca.contacts.empty() && a->body_ && b->body_) {
      b2Vec2 at = b2v(ca.contacts[0]);
      ca.relativeVelocity =
          v2(b2(b->body_)->GetLinearVelocityFromWorldPoint(at)) - v2(b2(a->body_)->GetLinearVelocityFromWorldPoint(at));
    }
  }
  ca.collider = b;
  ca.object = b->object();
  ca.rigidbody = b->attachedRigidbody();
  ca.ownCollider = a;
  cb.collider = a;
  cb.object = a->object();
  cb.rigidbody = a->attachedRigidbody();
  cb.ownCollider = b;
  // Copied only once a's view is complete: b's is the same contact with normal and velocity
  // reversed.
  cb.contacts = ca.contacts;
  cb.normal = -ca.normal;
  cb.relativeVelocity = -ca.relativeVelocity;
  auto collisionCall = [phase](const Collision& c) {
    return [phase, &c](Component* comp) {
      if (phase == Phase::Begin) comp->onCollisionEnter(c);
      else if (phase == Phase::Stay) comp->onCollisionStay(c);
      else comp->onCollisionExit(c);
    };
  };
  ++deliverDepth_;
  if (toA) send(a, collisionCall(ca));
  if (toB) send(b, collisionCall(cb));
  --deliverDepth_;
}

}  // namespace eng
