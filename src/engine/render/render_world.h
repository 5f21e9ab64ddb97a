#pragma once
// Everything drawable or simulated by the render module registers here while it is active and
// enabled: sprites, lines, particle systems, lights, masks, cameras, wind zones, velocity emitters
// and sorting groups. It also advances the particle systems at the end of each frame, after every
// behaviour and animator has moved things, so collisions see the frame's final poses. It needs no
// window: headless runs simulate particles and report their collisions all the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particle_colliders.h"

namespace eng {

class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class Light2D;
class SpriteMask;
class Camera;
class WindZone;
class VelocityEmitter;
class SortingGroup;

// An unordered set of components with O(1) insert and removal; each member keeps its slot.
template <class T>
class SlotList {
 public:
  void add(T* item) {
    if (item->renderSlot_ >= 0) return;
    item->renderSlot_ = static_cast<int>(items_.size());
    items_.push_back(item);
    ++version_;
  }
  void remove(T* item) {
    int i = item->renderSlot_;
    if (i < 0 || i >= static_cast<int>(items_.size()) || items_[i] != item) return;
    items_[i] = items_.back();
    items_[i]->renderSlot_ = i;
    items_.pop_back();
    item->renderSlot_ = -1;
    ++version_;
  }
  bool contains(const T* item) const {
    for (const T* i : items_)
      if (i == item) return true;
    return false;
  }
  // Changes on every add and remove.
  uint64_t version() const { return version_; }
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  uint64_t version_ = 0;
};

class RenderWorld : public Subsystem {
 public:
  static RenderWorld& of(Engine& engine) {
    RenderWorld& w = engine.subsystem<RenderWorld>();
    w.engine_ = &engine;
    return w;
  }
  Engine* engine() const { return engine_; }

  SlotList<SpriteRenderer> sprites;
  SlotList<LineRenderer> lines;
  SlotList<ParticleSystem> particleSystems;
  SlotList<Light2D> lights;
  SlotList<SpriteMask> masks;
  SlotList<WindZone> windZones;
  SlotList<VelocityEmitter> velocityEmitters;
  SlotList<SortingGroup> sortingGroups;
  // Cameras in the order they were enabled (the first one is the fallback main camera).
  std::vector<Camera*> cameras;

  // What particles collide with. Empty until set; the physics colliders are used by default once
  // a physics world exists (see particle_colliders.h).
  ParticleColliders* colliders = nullptr;
  // The physics world's colliders as particles see them (made on first use).
  std::unique_ptr<ParticleColliders> physicsColliders;

  // Where particle systems without a seed of their own take theirs from, one after another.
  uint64_t particleSeeds = 0x9e3779b97f4a7c15ull;

  // Output size in pixels that cameras convert screen points with (the renderer keeps it current;
  // 1920x1080 until a renderer opens).
  int screenWidth = 1920;
  int screenHeight = 1080;

  void endOfFrame() override;
  // Advances every registered particle system by dt seconds of game time.
  void simulateParticles(float dt);

 private:
  Engine* engine_ = nullptr;
  std::vector<ParticleSystem*> stepScratch_;
};

}  // namespace eng
