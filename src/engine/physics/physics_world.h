#pragma once
// The 2D physics of one engine: a Box2D world (held out of sight, see physics_handles.h) and the
// bookkeeping that ties its bodies, fixtures and joints to scene objects. Made on demand per engine
// (engine.subsystem<PhysicsWorld>()).
//
// One step: colliders and bodies that joined since the last step are built; bodies whose object (or
// an ancestor) was moved by code teleport, mirrored ones are rebuilt mirrored; joints waiting for
// their bodies join; Box2D advances; dynamic bodies write their poses back; then the step's contact
// and trigger callbacks are delivered: ends that happened before the step (a collider switched off),
// begins, stays, ends. Nothing user-visible runs inside Box2D's own callbacks.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/flat_index.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/solid_index.h"

namespace eng {

// A solid fixture found by PhysicsWorld::solidsIn().
using SolidShape = FixtureHandle;

class Collider;
class Joint2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void physicsStep(float dt) override;

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  int velocityIterations = 8;
  // Called right before Box2D steps, with everything the engine sets for the step in place (a
  // benchmark copies the world's state here, through physics_box2d.h, to step a bare twin from the
  // same start).
  std::function<void(PhysicsWorld&)> beforeStep;
  int positionIterations = 3;

  // Which layers touch (all pairs do at first). Symmetric.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  // Contacts between two colliders are ignored (or count again); touching pairs end in the next
  // step. Kept while either collider is switched off.
  void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
  bool ignoring(const Collider* a, const Collider* b) const;

  // Queries: trigger colliders count; a ray that starts inside colliders reports them first, at
  // distance 0; each collider is reported once. Hits are nearest first.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  int raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::span<RaycastHit2D> out);
  void raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::vector<RaycastHit2D>& out);
  // The nearest solid wall on the segment from a to b: triggers do not count, nor do colliders
  // that hold a (something emitted inside a limb passes out of it). Cheaper than the general ray:
  // Box2D clips the segment at each hit, and nothing is gathered or sorted.
  bool firstSolidHit(Vec2 a, Vec2 b, LayerMask mask, RaycastHit2D& out);
  // For many short casts in one area (a particle system's step): the solid fixtures on `mask`
  // whose boxes meet the area, found once, then firstSolidHitAmong() tests a segment against
  // them alone, as firstSolidHit would. The list is valid until colliders change.
  void solidsIn(Vec2 min, Vec2 max, LayerMask mask, std::vector<SolidShape*>& out);
  bool firstSolidHitAmong(const std::vector<SolidShape*>& solids, Vec2 a, Vec2 b, RaycastHit2D& out) const;
  Collider* overlapCircle(Vec2 center, float radius, LayerMask mask);
  int overlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider*> out);
  void overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out);
  Collider* overlapPoint(Vec2 point, LayerMask mask);
  void overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out);

  // Builds colliders that joined since the last step (queries do this themselves).
  void flushColliders();
  // Also teleports bodies moved by code, as the next step would.
  void syncTransforms();

  // Box2D keeps the memory of the most contacts and proxies a world ever held for the world's whole
  // life. renew() hands what the world holds (bodies with their poses, motion and sleep, fixtures,
  // joints) to a fresh Box2D world and frees the old one; pairs that touched carry on when the new
  // world finds them touching in its next step, and end then if it does not. The world renews
  // itself when a scene unloads after it has held many contacts. Not inside a step.
  void renew();
  void sceneUnloaded() override;
  // Contacts held at once (at the end of some step) that make a scene unload renew the world: a
  // crowd of ragdolls holds thousands, a quiet scene a few hundred.
  size_t renewAfterContacts = 2048;
  uint64_t renewCount() const { return renewals_; }

  size_t bodyCount() const { return bodies_.size(); }
  size_t touchingPairCount() const { return pairs_.size(); }
  uint64_t stepCount() const { return stepNo_; }

 private:
  friend class Collider;
  friend class Rigidbody2D;
  friend class Joint2D;
  friend struct PhysicsIntrospection;
  class World;
  class Listener;
  class Filter;
  class Goodbye;
  struct BuiltShape;  // a Box2D shape made from a collider's piece

  // A pair of colliders with touching fixtures.
  // The Box2D contacts of one pair of colliders: a few fixtures each, so a handful of contacts
  // that live inline, and a list on the heap only for pairs with more (a limb across many pieces
  // of a composite ground).
  class ContactList {
   public:
    void push_back(ContactHandle* k) {
      if (n_ < kInline) {
        inline_[n_++] = k;
      } else {
        more_.push_back(k);
      }
    }
    bool erase(ContactHandle* k) {
      for (int i = 0; i < n_; ++i)
        if (inline_[i] == k) {
          // Keep the order: the first touching contact gives the normal.
          for (int j = i + 1; j < n_; ++j) inline_[j - 1] = inline_[j];
          if (!more_.empty()) {
            inline_[n_ - 1] = more_.front();
            more_.erase(more_.begin());
          } else {
            --n_;
          }
          return true;
        }
      for (auto it = more_.begin(); it != more_.end(); ++it)
        if (*it == k) {
          more_.erase(it);
          return true;
        }
      return false;
    }
    bool contains(const ContactHandle* k) const {
      for (int i = 0; i < n_; ++i)
        if (inline_[i] == k) return true;
      return std::find(more_.begin(), more_.end(), k) != more_.end();
    }
    template <class F>
    void forEach(F&& f) const {
      for (int i = 0; i < n_; ++i) f(inline_[i]);
      for (ContactHandle* k : more_) f(k);
    }

   private:
    static constexpr int kInline = 8;
    ContactHandle* inline_[kInline] = {};
    int n_ = 0;
    std::vector<ContactHandle*> more_;
  };
  struct Pair {
    Collider* a;  // the one with the smaller id
    Collider* b;
    uint64_t key;
    int count = 0;  // touching Box2D contacts between them
    bool trigger = false;
    bool limbo = false;  // lost all contacts during a rebuild; may come back next step
    uint64_t beganStep = 0;
    Vec2 impactVelocity{0.0f};  // b's velocity minus a's as they met (before Box2D's response)
    ContactList contacts;
  };
  struct Event {
    bool begin;
    bool trigger;
    bool prior;  // happened outside a step
    Ref<Collider> a, b;
    uint64_t key;
  };

  // Listeners and the ground body of a new Box2D world.
  void hookUp();

  // Bodies.
  BodyHandle* ensureBody(Rigidbody2D* rb);
  void addBody(Rigidbody2D* rb);
  void removeBody(Rigidbody2D* rb);
  void destroyBody(Rigidbody2D* rb);
  void setBodyType(Rigidbody2D* rb);
  void markParentsDirtyBelow(Rigidbody2D* rb);
  Rigidbody2D* bodyFor(const Collider* c) const;
  // Hands a body's colliders to the body above it (or lets them stand alone).
  void lendColliders(Rigidbody2D* rb);

  // Colliders.
  void queueCollider(Collider* c);
  void removeCollider(Collider* c);
  void colliderDestroyed(Collider* c);
  void attachCollider(Collider* c);
  // A collider's shapes in its body's frame (and that frame noted as built).
  void shapesOf(Collider* c, std::vector<BuiltShape>& out);
  void createFixtures(Collider* c, const std::vector<BuiltShape>& shapes);
  void buildFixtures(Collider* c);
  void destroyFixtures(Collider* c, bool rebuilding);
  // Shapes changed or moved on their body: the fixtures follow (new ones only when the kinds of
  // shape changed, or when the contacts must end: a collider turned to a trigger).
  void rebuild(Collider* c, bool keepContacts);
  void refitProxies(Collider* c);
  void materialChanged(Collider* c);
  geom::Affine2 toBodyFrame(const Transform& local, Vec2 bodyPos, float bodyAngle) const;
  geom::Affine2 toBodyFrame(const Collider* c) const;
  void refilter(Collider* c);
  // Files the collider under its layer now in solidIndex_ (or takes it out: a trigger, no shapes).
  void indexSolid(Collider* c);

  // Joints.
  void queueJoint(Joint2D* j);
  void removeJoint(Joint2D* j);
  void releaseJoint(Joint2D* j);
  bool buildJoint(Joint2D* j);
  void processJoints();

  // Step parts.
  void syncBodies(float dt, bool fromStep);
  void teleport(Rigidbody2D* rb);
  void syncColliders();
  void writeBack();
  void resolveLimbo();
  void deliverEvents();

  // Contacts.
  void beginContact(ContactHandle* c);
  void endContact(ContactHandle* c);
  void erasePair(size_t index);
  void queueEvent(const Pair& p, bool begin, bool prior);
  void endPairsOf(Collider* c);
  void deliverPendingFor(Collider* c);
  void deliver(const Event& e);
  enum class Phase { Begin, Stay, End };
  void deliverContact(Collider* a, Collider* b, bool trigger, const Pair* p, Phase phase);
  void recomputeParent(Rigidbody2D* rb);

  // Queries.
  int castRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool firstOnly);
  int collectOverlaps(Vec2 center, float radius, LayerMask mask, bool firstOnly);

  std::unique_ptr<World> world_;
  size_t peakContacts_ = 0;  // the most Box2D contacts after a step since made or renewed
  uint64_t renewals_ = 0;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Goodbye> goodbye_;
  BodyHandle* ground_ = nullptr;  // joints without a connected body hold to it

  std::vector<Rigidbody2D*> bodies_;    // in the world, parents before children
  std::vector<Collider*> colliders_;    // in the world
  std::vector<Collider*> tracked_;      // in the world, not on their body's object
  std::vector<Collider*> pendingColliders_;
  std::vector<Joint2D*> pendingJoints_;
  std::vector<Joint2D*> waitingJoints_;  // need a body that is not there
  std::vector<Joint2D*> rebuildJoints_;
  uint64_t bodyEpoch_ = 1;
  uint64_t waitingEpoch_ = 0;
  bool orderDirty_ = false;

  uint32_t collide_[32];
  FlatIndex ignored_;

  std::vector<Pair> pairs_;
  FlatIndex pairIndex_;
  std::vector<uint64_t> limbo_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  std::vector<std::pair<uint32_t, uint64_t>> stays_;  // index and key of pairs due a stay
  uint64_t pairsEpoch_ = 0;                     // changes whenever a pair comes or goes
  std::vector<const Collider*> destroyedLately_;  // colliders destroyed during this step's handlers
  std::vector<std::unique_ptr<Collision>> scratch_;
  int deliverDepth_ = 0;
  uint64_t stepNo_ = 0;
  bool inStep_ = false;

  std::vector<ShapePiece> pieces_;
  std::vector<BuiltShape> built_;
  std::vector<Vec2> pointScratch_, uniqueScratch_, hullScratch_, cleanScratch_;
  std::vector<RaycastHit2D> hits_;
  std::vector<Collider*> found_;
  uint64_t queryNo_ = 0;
  SolidIndex solidIndex_;  // solid colliders in the world, by layer
};

}  // namespace eng
