#include "engine/render/physics_bridge.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/composite_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_colliders.h"
#include "engine/render/render_world.h"

namespace eng {
namespace {

// Particle paths as ray casts against the physics world. A particle that starts inside a collider
// (emitted at a hit point on a limb) passes out of it rather than colliding at once, and trigger
// areas are not walls. A system's step first gathers the solid shapes round its particles (the
// street and a few limbs), and each particle's path is tested against those alone; a path that
// leaves that box asks the whole world.
class PhysicsParticleColliders : public ParticleColliders {
 public:
  explicit PhysicsParticleColliders(Engine& engine) : engine_(engine) {}

  void prepare(const Vec2& min, const Vec2& max, uint32_t layerMask) override {
    if (!world_) world_ = engine_.findSubsystem<PhysicsWorld>();
    prepared_ = world_ != nullptr && min.x <= max.x && min.y <= max.y;
    if (!prepared_) return;
    min_ = min;
    max_ = max;
    mask_ = layerMask;
    world_->solidsIn(min, max, layerMask, solids_);
  }

  bool segmentCast(const Vec2& a, const Vec2& b, uint32_t layerMask, ParticleRayHit& hit) override {
    if (!world_) world_ = engine_.findSubsystem<PhysicsWorld>();
    if (!world_) return false;
    RaycastHit2D h;
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const bool within = prepared_ && layerMask == mask_ && lo.x >= min_.x && lo.y >= min_.y && hi.x <= max_.x &&
                        hi.y <= max_.y;
    if (within ? !world_->firstSolidHitAmong(solids_, a, b, h) : !world_->firstSolidHit(a, b, layerMask, h))
      return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.fraction = h.fraction;
    hit.collider = h.collider;
    hit.object = h.object;
    return true;
  }

 private:
  Engine& engine_;
  PhysicsWorld* world_ = nullptr;
  bool prepared_ = false;
  Vec2 min_{0.0f}, max_{0.0f};
  uint32_t mask_ = 0;
  std::vector<SolidShape*> solids_;
};

}  // namespace

bool colliderAreas(Collider* collider, std::vector<Bounds2D>& out) {
  if (!collider || !collider->isAlive()) return false;
  if (auto* composite = dynamic_cast<CompositeCollider2D*>(collider)) {
    size_t before = out.size();
    composite->appendPathBounds(out);
    return out.size() > before;
  }
  Bounds2D b = collider->bounds();
  if (b.size().x <= 0 && b.size().y <= 0) return false;
  out.push_back(b);
  return true;
}

ParticleColliders* physicsParticleColliders(Engine& engine) {
  if (!engine.findSubsystem<PhysicsWorld>()) return nullptr;
  RenderWorld& rw = RenderWorld::of(engine);
  if (!rw.physicsColliders) rw.physicsColliders = std::make_unique<PhysicsParticleColliders>(engine);
  return rw.physicsColliders.get();
}

}  // namespace eng
