#pragma once
// The runtime: owns every scene object, runs the frame in a fixed order, keeps time, routines,
// delayed calls, the random generator, scenes, templates and the subsystems (physics, animation,
// rendering...) that plug into the frame.
//
// One frame:
//  1. pending first-frame calls (creation order)
//  2. zero or more fixed physics steps: every fixedUpdate, then each subsystem's physicsStep
//  3. subsystems' preUpdate (input is sampled), every update
//  4. routines and delayed calls whose time has come
//  5. subsystems' animate, every lateUpdate
//  6. deferred destruction, scene loads; subsystems' endOfFrame
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace eng {

class Object;
class Component;

// A part of the engine that takes part in the frame. Made on demand per engine.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void physicsStep(float /*dt*/) {}
  virtual void preUpdate() {}
  virtual void animate(float /*dt*/) {}
  virtual void endOfFrame() {}
  // Called when an object is about to be destroyed (its components are still there).
  virtual void objectDestroyed(Object*) {}
  // Called when a scene load has destroyed the old scene's objects, before the new scene is built:
  // a time to give back memory the old scene needed.
  virtual void sceneUnloaded() {}
};

struct TimeState {
  double time = 0;              // game time at the start of this frame
  float deltaTime = 0;          // game time of this frame (the step length inside a physics step)
  float unscaledDeltaTime = 0;
  double unscaledTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float frameDeltaTime = 0;     // this frame's game time, also inside physics steps
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  int maxStepsPerFrame = 5;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the static helpers act on: the most recently made one that still lives.
  static Engine& current();
  static bool exists();

  // Runs one frame of dt seconds of unscaled time.
  void frame(double dt);
  // Runs frames at a fixed dt until the given game time.
  void runUntil(double time, double dt = 1.0 / 60.0);
  void runFrames(int n, double dt = 1.0 / 60.0);

  TimeState& time() { return time_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }

  // Objects.
  Object* createObject(std::string name, Object* parent = nullptr);
  void destroy(Object* obj, float delay = 0);
  void destroy(Component* c);
  void destroyImmediate(Object* obj);
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  size_t liveObjectCount() const;

  // First active object with the tag, in creation order.
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  Object* findByName(std::string_view name) const;
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;

  // Build batches: on-creation calls of everything built inside wait until the outermost batch
  // closes, so a template's editor values are visible to them.
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }

  // Routines and delayed calls.
  RoutineHandle startRoutine(Component* owner, Routine r);
  void stopRoutine(RoutineHandle h);
  void stopRoutinesOf(const Component* owner);
  int addTimer(Component* owner, std::string name, float delay, float rate, std::function<void()> fn);
  void cancelTimer(int id);
  void cancelTimers(const Component* owner, const std::string* name);
  bool hasTimer(const Component* owner, const std::string& name) const;

  // Subsystems.
  template <class T>
  T& subsystem();
  template <class T>
  T* findSubsystem() const;

  // Layers 0..31 with names.
  const std::string& layerName(int layer) const;
  int layerFromName(std::string_view name) const;
  void setLayerName(int layer, std::string name);

  // Called by Object / Component.
  void registerComponent(Component* c);
  void componentEnabledChanged(Component* c, bool on);
  void objectActivated(Object* o);
  void objectDeactivated(Object* o);
  void tagChanged(Object* o, const std::string& oldTag);
  void runCreate(Object* o);

  // Hooks run after each frame's step 6 (the app renders there).
  std::vector<std::function<void()>> afterFrame;

  // For scene loading: destroySceneObjects, then sceneUnloaded (subsystems give memory back, and
  // so does the heap).
  void destroySceneObjects();
  void sceneUnloaded();

 private:
  friend class SceneManager;
  void runStarts();
  void runFixed();
  // Runs one per-frame call on every started component that still wants it.
  void runHook(int hook, unsigned bit, void (Component::*call)());
  void addToHooks(const std::vector<Component*>& startedInOrder);
  void runUpdate();
  void runRoutinesAndTimers();
  void runLate();
  void flushDestroy();
  void destroyNow(Object* o);
  void collectSubtree(Object* o, std::vector<Object*>& out);
  // A cleared list for one subtree walk; activation handlers may start walks of their own, so each
  // nesting level has its own list, kept with its capacity for the next frame.
  class SubtreeList;
  void createComponent(Component* c);
  void queueStart(Component* c);

  struct RoutineEntry {
    RoutineHandle id;
    Ref<Component> owner;
    Routine::Handle h;
    bool cancelled = false;
  };
  void resumeRoutine(RoutineEntry& e);
  // Destroys a finished or dropped routine and keeps its list node for the next start; returns
  // the entry after it.
  std::list<RoutineEntry>::iterator retireRoutine(std::list<RoutineEntry>::iterator it);
  struct TimerEntry {
    int id;
    Ref<Component> owner;
    const Component* ownerRaw;
    std::string name;
    double due;
    float rate;  // <= 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  TimeState time_;
  Random random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Object>> objects_;
  // Counted as they are made and destroyed: benchmarks and the stats line ask every frame.
  size_t liveObjects_ = 0;
  std::vector<Component*> components_;
  // Per-frame calls (update, fixed, late): the started components that have not yet shown they
  // leave the call empty, in creation order. Most components override none of the three, and
  // pooled copies that never start cost nothing, so a frame walks far fewer than components_.
  enum { kHookUpdate, kHookFixed, kHookLate, kHookCount };
  std::vector<Component*> hooks_[kHookCount];
  bool hookStale_[kHookCount] = {};
  std::vector<Component*> pendingStart_;
  // Scratch lists kept with their capacity, so a frame allocates nothing once warm.
  std::vector<Component*> starting_, startedNow_, hookAdd_, hookMerged_;
  std::vector<std::unique_ptr<std::vector<Object*>>> subtreeLists_;
  size_t subtreeDepth_ = 0;
  std::vector<Component*> pendingCreate_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unordered_map<std::string, std::vector<Object*>> tagIndex_;
  std::list<RoutineEntry> routines_;
  std::list<RoutineEntry> spareRoutines_;  // nodes of ended routines, reused by the next starts
  std::vector<std::pair<Ref<Object>, double>> delayedDestroys_;
  std::vector<TimerEntry> timers_;
  RoutineHandle nextRoutine_ = 1;
  int nextTimer_ = 1;
  int buildDepth_ = 0;
  uint64_t nextOrder_ = 1;
  double accumulator_ = 0;
  bool componentsDirty_ = false;
  std::string layerNames_[32];
  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
  // By index: a subsystem made on first use inside one of these calls (a click that starts the
  // first web request) grows the list under the loop.
  template <class F>
  void eachSubsystem(F f) {
    for (size_t i = 0; i < subsystems_.size(); ++i) f(*subsystems_[i].second);
  }
  Engine* previous_ = nullptr;
};

// A build batch as a scope.
class BuildScope {
 public:
  BuildScope() { Engine::current().beginBuild(); }
  ~BuildScope() { Engine::current().endBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// Shortcuts on the current engine.
void destroy(Object* obj, float delay = 0);
void destroy(Component* c);
Object* findWithTag(std::string_view tag);
const TimeState& timeState();
inline float deltaTime();
float gameTime();

}  // namespace eng

#include "engine/core/object.h"

namespace eng {

template <class T>
T* Engine::findObjectOfType() const {
  for (Component* c : components_)
    if (c->object()->activeInHierarchy() && !c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c->object()->activeInHierarchy() && !c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
T& Engine::subsystem() {
  if (T* t = findSubsystem<T>()) return *t;
  subsystems_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
  return static_cast<T&>(*subsystems_.back().second);
}

template <class T>
T* Engine::findSubsystem() const {
  for (auto& [ti, s] : subsystems_)
    if (ti == std::type_index(typeid(T))) return static_cast<T*>(s.get());
  return nullptr;
}

inline float deltaTime() { return timeState().deltaTime; }

}  // namespace eng
