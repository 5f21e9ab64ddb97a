/*
 * Owns the scene objects and drives them through the frame: starts, fixed steps, updates, routines
 * and timers, late updates, then destruction and scene changes. Components pass from registration
 * to creation, enabling and a queued start, and join the per-hook lists once started. Destruction
 * is mostly queued and carried out by flushDestroy, which frees memory after the handlers have
 * run. Since handlers can create, disable or destroy things in the middle of a walk, the loops
 * work on snapshots, indexes or marks and check the state again before each call.
 */
#include "engine/core/engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {
// The engine made last. Each constructor saves the one before it and the destructor puts that
// back, so nested engines must end in reverse order.
Engine* g_current = nullptr;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
  previous_ = g_current;
  g_current = this;
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

Engine::~Engine() {
  // Objects go first, while the subsystems they talk to still exist.
  for (auto& o : objects_)
    if (!o->parent() && o->isAlive() && !o->destroyPending_) destroy(o.get());
  // Runs the onDisable and onDestroy handlers now, while routines, timers and subsystems can still
  // be reached from them.
  flushDestroy();
  // Routines still waiting own their coroutine frames: free them with the engine.
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  objects_.clear();
  subsystems_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) {
    static Engine* fallback = nullptr;
    // Code that runs with no engine made gets one, so a stray call cannot crash.
    if (!fallback) fallback = new Engine();
    // The fallback's constructor makes it current, so later calls take the short path and exists()
    // turns true. It is never deleted; an engine made later restores it on ending.
    return *fallback;
  }
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// ---- objects ----

Object* Engine::createObject(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(this, std::move(name));
  Object* raw = o.get();
  // Objects and components draw from the same counter. Its values rise with creation, and the tag
  // lists, starts and hook lists are sorted by them.
  raw->order_ = nextOrder_++;
  raw->sceneId_ = parent ? parent->sceneId_ : scenes_->active().id();
  objects_.push_back(std::move(o));
  ++liveObjects_;
  if (parent) {
    raw->transform_.setParent(&parent->transform(), false);
    raw->refreshActive(parent->activeInHierarchy());
  }
  return raw;
}

size_t Engine::liveObjectCount() const { return liveObjects_; }

// Nothing is torn down here, so the object stays usable until the next flush. A delayed request
// waits on game time and holds a weak reference, in case the object goes earlier. The pending flag
// keeps an object from being queued twice.
void Engine::destroy(Object* obj, float delay) {
  if (!obj || !obj->isAlive()) return;
  if (delay > 0) {
    delayedDestroys_.emplace_back(Ref<Object>(obj), time_.time + delay);
    return;
  }
  if (obj->destroyPending_) return;
  obj->destroyPending_ = true;
  destroyQueue_.push_back(obj);
}

void Engine::destroy(Component* c) {
  if (!c || !c->isAlive() || c->destroyed_) return;
  // A component can be queued twice before the flush; the second entry is skipped there because
  // destroyed_ is already set.
  componentDestroyQueue_.push_back(c);
}

void Engine::destroyImmediate(Object* obj) {
  if (!obj || !obj->isAlive()) return;
  destroyNow(obj);
  // The flush also carries out whatever else was queued before this call, not just this object.
  flushDestroy();
}

// Lends a reusable list for one subtree walk. A handler called during a walk may start another
// walk, so each nesting level has its own list and the destructor gives the level back. The lists
// are held by pointer, so growing the pool does not move one in use.
class Engine::SubtreeList {
 public:
  explicit SubtreeList(Engine& e) : e_(e) {
    if (e_.subtreeDepth_ == e_.subtreeLists_.size()) e_.subtreeLists_.push_back(std::make_unique<std::vector<Object*>>());
    list_ = e_.subtreeLists_[e_.subtreeDepth_++].get();
    list_->clear();
  }
  ~SubtreeList() { --e_.subtreeDepth_; }
  SubtreeList(const SubtreeList&) = delete;
  SubtreeList& operator=(const SubtreeList&) = delete;
  std::vector<Object*>& operator*() { return *list_; }

 private:
  Engine& e_;
  std::vector<Object*>* list_;
};

// Lists parents before their children. The result is a snapshot: later changes to the hierarchy do
// not alter it.
void Engine::collectSubtree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Transform* t : o->transform_.children()) collectSubtree(t->object(), out);
}

// Tears down a whole subtree in phases: release the objects that outlive it, disable, destroy,
// tell the subsystems, then mark everything dead. Each phase covers the whole tree before the
// next, so an onDestroy handler can still reach a parent or child that is not yet marked dead.
// Memory is freed later, in flushDestroy.
void Engine::destroyNow(Object* root) {
  if (!root->isAlive()) return;
  SubtreeList scratch(*this);
  std::vector<Object*>& tree = *scratch;
  collectSubtree(root, tree);
  // Objects that outlive their ancestors leave first, inactive, and stay.
  bool released = false;
  for (size_t i = 1; i < tree.size(); ++i) {
    Object* o = tree[i];
    // The isChildOf test keeps released groups together. If B under the root and C under B both
    // detach, B leaves first; C is then no longer below the root and stays with B.
    if (!o->detachOnParentDestroy_ || o->destroyPending_ || !o->transform_.isChildOf(&root->transform_)) continue;
    o->setActive(false);
    o->setParent(nullptr, true);
    released = true;
  }
  if (released) {
    // The first list still names the released objects and what hangs below them, so it is built
    // again from what remains.
    tree.clear();
    collectSubtree(root, tree);
  }
  for (Object* o : tree)
    if (o->activeInHierarchy_)
      for (auto& c : o->components_)
        if (c->created_ && c->enabled_ && !c->destroyed_) c->onDisable();
  // Walked by index with the size read each time, because onDestroy may change the component list.
  for (Object* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->created_ && !c->destroyed_) c->onDestroy();
    }
  for (Object* o : tree)
    eachSubsystem([&](Subsystem& s) { s.objectDestroyed(o); });
  // Takes the root out of its living parent's children. The rest of the tree dies together and
  // needs no unlinking.
  if (root->transform_.parent()) root->transform_.setParent(nullptr, false);
  for (Object* o : tree) {
    auto it = tagIndex_.find(o->tag_);
    if (it != tagIndex_.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), o), v.end());
    }
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      c->activeAndEnabled_ = false;
      c->markDead();
    }
    ++o->componentsVersion_;
    o->transform_.markDead();
    if (o->isAlive()) --liveObjects_;
    o->markDead();
  }
  // The pointers in the engine's lists are still there; this flag makes flushDestroy sweep them
  // out.
  componentsDirty_ = true;
}

void Engine::flushDestroy() {
  // Handlers may destroy more: loop until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is emptied before any handler runs, so what a handler destroys lands in a fresh
    // queue and is taken by the next round.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (!c->isAlive() || c->destroyed_) continue;
      // onDisable is owed only to a component that is created, enabled and on an active object;
      // one never created gets neither call.
      if (c->created_ && c->enabled_ && c->object_->activeInHierarchy()) c->onDisable();
      if (c->created_) c->onDestroy();
      c->destroyed_ = true;
      ++c->object_->componentsVersion_;
      c->markDead();
      componentsDirty_ = true;
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Object* o : objs) destroyNow(o);
  }
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  auto dead = [](Component* c) { return c->destroyed_; };
  // The raw pointers must leave these lists before the owning lists below free the components, or
  // the next frame would read freed memory. Dead objects are skipped in the loop, since erasing
  // them frees their components too.
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  for (auto& list : hooks_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
  pendingCreate_.erase(std::remove_if(pendingCreate_.begin(), pendingCreate_.end(), dead), pendingCreate_.end());
  for (auto& o : objects_) {
    if (!o->isAlive()) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }), cs.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->isAlive(); }),
                 objects_.end());
}

// Only roots are tested for kept_, so whatever hangs below a kept root survives with it.
// Destroying just queues here, which leaves objects_ unchanged during the loop.
void Engine::destroySceneObjects() {
  // A second pass takes the objects that the first released from their destroyed parents.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& o : objects_)
      if (o->isAlive() && !o->parent() && !o->kept_) destroy(o.get());
    flushDestroy();
  }
}

void Engine::sceneUnloaded() {
  eachSubsystem([&](Subsystem& s) { s.sceneUnloaded(); });
#if defined(__GLIBC__)
  // Freed blocks in the middle of the heap stay resident until trimmed; a load is a pause anyway.
  malloc_trim(0);
#endif
}

// The tag's list is sorted by creation, so the oldest active object wins. Objects tagged
// "Untagged" are not indexed, and a search for that tag finds nothing.
Object* Engine::findWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->activeInHierarchy_ && o->isAlive()) return o;
  return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return out;
  for (Object* o : it->second)
    if (o->activeInHierarchy_ && o->isAlive()) out.push_back(o);
  return out;
}

// Scans all objects in order of creation; the first active one wins when names repeat.
Object* Engine::findByName(std::string_view name) const {
  for (auto& o : objects_)
    if (o->isAlive() && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

void Engine::tagChanged(Object* o, const std::string& oldTag) {
  auto it = tagIndex_.find(oldTag);
  if (it != tagIndex_.end()) {
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
  }
  if (o->tag_ == "Untagged") return;
  auto& v = tagIndex_[o->tag_];
  // Keeps the list in creation order even when an old object gets the tag late: with orders 3 and
  // 9 present, 5 goes between them.
  auto pos = std::lower_bound(v.begin(), v.end(), o, [](Object* a, Object* b) { return a->order_ < b->order_; });
  v.insert(pos, o);
}

// ---- lifecycle ----

void Engine::beginBuild() { ++buildDepth_; }

// Builds can nest, and only the outermost end runs the creation calls, when the whole batch
// exists. The batch holds weak references because one component's onCreate may destroy another.
// Components on inactive objects are passed over and get created when their object is activated.
void Engine::endBuild() {
  if (--buildDepth_ > 0) return;
  // Take this batch out first: an on-creation call may build a batch of its own, which must not
  // run the rest of this one from inside that call.
  std::vector<Ref<Component>> batch(pendingCreate_.begin(), pendingCreate_.end());
  pendingCreate_.clear();
  for (auto& ref : batch) {
    Component* c = ref.get();
    if (c && !c->created_ && !c->destroyed_ && c->object_->activeInHierarchy()) createComponent(c);
  }
}

void Engine::registerComponent(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  if (building()) pendingCreate_.push_back(c);
}

void Engine::createComponent(Component* c) {
  // Set first, so that an activation triggered inside onCreate does not create the component a
  // second time.
  c->created_ = true;
  c->onCreate();
  // Checked after the call, since onCreate may have disabled or destroyed the component or
  // switched its object off.
  if (c->enabled_ && c->object_->activeInHierarchy() && !c->destroyed_) {
    c->onEnable();
    queueStart(c);
  }
}

void Engine::queueStart(Component* c) {
  // The same component can be queued more than once, for example when toggled within a frame;
  // runStarts skips the repeats.
  if (!c->started_) pendingStart_.push_back(c);
}

void Engine::runCreate(Object* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!o->activeInHierarchy_) return;  // an on-creation call switched its object off
    Component* c = o->components_[i].get();
    if (!c->created_ && !c->destroyed_) createComponent(c);
  }
}

// Components seen for the first time are created; the others get onEnable again, but not a second
// onStart. During a build, creation is left to endBuild.
void Engine::objectActivated(Object* root) {
  SubtreeList scratch(*this);
  std::vector<Object*>& tree = *scratch;
  collectSubtree(root, tree);
  for (Object* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      // Tested before each component, because a handler may have switched this object off again.
      if (!o->activeInHierarchy_) break;
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      if (!c->created_) {
        if (!building()) createComponent(c);
      } else if (c->enabled_) {
        c->onEnable();
        queueStart(c);
      }
    }
  }
}

// Must run while activeInHierarchy_ still holds the old state: objects that were already inactive
// are skipped, as they had their onDisable earlier. Timers are left alone and go on running.
void Engine::objectDeactivated(Object* root) {
  SubtreeList scratch(*this);
  std::vector<Object*>& tree = *scratch;
  collectSubtree(root, tree);
  for (Object* o : tree) {
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->created_ && c->enabled_ && !c->destroyed_) c->onDisable();
    }
  }
  // Routines end after their current step: mark them; the scheduler drops them.
  for (auto& r : routines_) {
    Component* owner = r.owner.get();
    if (owner && owner->object_->transform_.isChildOf(&root->transform_)) r.cancelled = true;
  }
}

// Does nothing for a component that is not created or whose object is inactive; creation or
// activation reads enabled_ later and makes the call then.
void Engine::componentEnabledChanged(Component* c, bool on) {
  if (!c->created_ || !c->object_->activeInHierarchy() || c->destroyed_) return;
  if (on) {
    c->onEnable();
    queueStart(c);
  } else {
    c->onDisable();
  }
}

// ---- the frame ----

void Engine::frame(double dt) {
  if (dt < 0) dt = 0;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.unscaledTime += dt;
  // With dt 0.02 and a time scale of 0.5, deltaTime is 0.01 while the unscaled clock still
  // advances by 0.02.
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.frameDeltaTime = time_.deltaTime;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // Comes before the fixed steps and updates, so a component has had onStart before its first call
  // of either.
  runStarts();
  runFixed();
  // The fixed steps overwrite deltaTime with their own step; updates need the frame's value back.
  time_.deltaTime = time_.frameDeltaTime;
  eachSubsystem([&](Subsystem& s) { s.preUpdate(); });
  runUpdate();
  runRoutinesAndTimers();
  eachSubsystem([&](Subsystem& s) { s.animate(time_.deltaTime); });
  runLate();
  // Queued objects have lived through the late updates. They go before a pending scene change is
  // applied.
  flushDestroy();
  scenes_->applyPending();
  eachSubsystem([&](Subsystem& s) { s.endOfFrame(); });
  for (auto& f : afterFrame) f();
}

// Stops at whichever clock gets there first. From time 2 and unscaled time 5, a target of 4 gives
// an unscaled end of 7, so a paused game returns after 2 seconds' worth of frames. dt must be
// above zero, or neither clock moves.
void Engine::runUntil(double t, double dt) {
  // A game that holds its time still (time scale 0) does not hold the caller: no more frames
  // than the game time asked for would take.
  const double end = time_.unscaledTime + (t - time_.time);
  while (time_.time + 1e-9 < t && time_.unscaledTime + 1e-9 < end) frame(dt);
}

void Engine::runFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) frame(dt);
}

void Engine::runStarts() {
  if (pendingStart_.empty()) return;
  // onStart may queue more starts (for the next frame): take this frame's out first.
  starting_.swap(pendingStart_);
  pendingStart_.clear();
  std::sort(starting_.begin(), starting_.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
  startedNow_.clear();
  for (Component* c : starting_) {
    // A component that is disabled or inactive now is dropped from the queue, not kept; its next
    // onEnable queues it again.
    if (c->destroyed_ || c->started_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    c->started_ = true;
    startedNow_.push_back(c);
    c->onStart();
  }
  starting_.clear();
  // Added after all onStart calls, in sorted order and without repeats, as addToHooks needs for
  // its merge.
  addToHooks(startedNow_);
}

// Inserts newly started components while keeping each hook list in creation order. A list ending
// in 40 takes 41 and 45 at its end; a list of 10 and 40 given 25 and 41 is merged into 10, 25, 40,
// 41. The merge case arises when an older component is first enabled late.
void Engine::addToHooks(const std::vector<Component*>& began) {
  static constexpr unsigned kBits[kHookCount] = {Component::kUpdate, Component::kFixed, Component::kLate};
  auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  for (int h = 0; h < kHookCount; ++h) {
    hookAdd_.clear();
    for (Component* c : began)
      if (!c->destroyed_ && (c->wants_ & kBits[h])) hookAdd_.push_back(c);
    if (hookAdd_.empty()) continue;
    auto& list = hooks_[h];
    // Usually the newest components: then they simply go at the end.
    if (list.empty() || byOrder(list.back(), hookAdd_.front())) {
      list.insert(list.end(), hookAdd_.begin(), hookAdd_.end());
    } else {
      hookMerged_.clear();
      std::merge(list.begin(), list.end(), hookAdd_.begin(), hookAdd_.end(), std::back_inserter(hookMerged_), byOrder);
      list.swap(hookMerged_);
    }
  }
}

namespace {
constexpr size_t kHookLookAhead = 4;
}

// Calls one hook on the listed components in creation order. Disabled components stay listed and
// are tested on each pass, so toggling them costs no list change. One whose base hook dropped its
// bit is noticed on a later pass and removed after the loop, so that the indexes do not shift
// during it.
void Engine::runHook(int hook, unsigned bit, void (Component::*call)()) {
  auto& list = hooks_[hook];
  // New starts join at the next frame's start, so the list only shrinks while it runs (a handler
  // that destroys at once takes its entries out): hold i inside the current size.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    // The components lie all over the heap: ask for one a few places ahead while this one runs.
    if (i + kHookLookAhead < list.size()) __builtin_prefetch(list[i + kHookLookAhead]);
    Component* c = list[i];
    if (!(c->wants_ & bit)) {
      hookStale_[hook] = true;
      continue;
    }
    if (c->activeAndEnabled_ && !c->destroyed_) (c->*call)();
  }
  if (!hookStale_[hook]) return;
  hookStale_[hook] = false;
  list.erase(std::remove_if(list.begin(), list.end(), [bit](Component* c) { return !(c->wants_ & bit) || c->destroyed_; }),
             list.end());
}

void Engine::runFixed() {
  accumulator_ += time_.deltaTime;
  int steps = 0;
  const double step = time_.fixedDeltaTime;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over. If the limit
  // were 4 steps, a frame of 0.2 would leave about 0.12, which is cut to one step below. The small
  // tolerance lets a sum just short of a step through.
  while (accumulator_ + 1e-9 >= step && steps < time_.maxStepsPerFrame) {
    accumulator_ -= step;
    ++steps;
    time_.inFixedStep = true;
    // Code called from a fixed step that reads deltaTime gets the step's length, not the frame's.
    time_.deltaTime = time_.fixedDeltaTime;
    runHook(kHookFixed, Component::kFixed, &Component::fixedUpdate);
    eachSubsystem([&](Subsystem& s) { s.physicsStep(time_.fixedDeltaTime); });
    time_.inFixedStep = false;
  }
  // A slow frame does not spiral: drop the time we could not simulate.
  if (accumulator_ > step) accumulator_ = step;
}

void Engine::runUpdate() { runHook(kHookUpdate, Component::kUpdate, &Component::update); }

void Engine::runLate() { runHook(kHookLate, Component::kLate, &Component::lateUpdate); }

// ---- routines and delayed calls ----

RoutineHandle Engine::startRoutine(Component* owner, Routine r) {
  // The coroutine frame is now owned here, so each way out must either store the handle or destroy
  // it.
  Routine::Handle h = r.release();
  if (!h) return 0;
  if (!owner || !owner->object_->activeInHierarchy()) {
    log::warn("A routine cannot start on an inactive object");
    h.destroy();
    return 0;
  }
  RoutineHandle id = nextRoutine_++;
  if (spareRoutines_.empty()) {
    routines_.push_back({id, Ref<Component>(owner), h, false});
  } else {
    // Moves a retired node back instead of allocating a new one; its old contents are overwritten
    // next.
    routines_.splice(routines_.end(), spareRoutines_, spareRoutines_.begin());
    routines_.back() = {id, Ref<Component>(owner), h, false};
  }
  auto it = std::prev(routines_.end());
  // Runs up to the first wait before returning. The body may start further routines, which is why
  // the entries live in a list: its iterators stay valid as it grows. The returned id may belong
  // to a routine that has already ended; stopping it then does nothing.
  resumeRoutine(*it);
  if (it->h.done() || it->cancelled) retireRoutine(it);
  return id;
}

// Destroys the coroutine frame with its locals, then parks the node for reuse. It must be called
// while the routine is suspended, and returns the next entry so that a loop can go on.
std::list<Engine::RoutineEntry>::iterator Engine::retireRoutine(std::list<RoutineEntry>::iterator it) {
  it->h.destroy();
  it->h = nullptr;
  it->owner.reset();
  auto next = std::next(it);
  spareRoutines_.splice(spareRoutines_.begin(), routines_, it);
  return next;
}

void Engine::resumeRoutine(RoutineEntry& e) { e.h.resume(); }

void Engine::stopRoutine(RoutineHandle h) {
  // Only marks the entry, because a routine may stop itself while running and a running
  // coroutine's frame must not be destroyed.
  for (auto& r : routines_)
    if (r.id == h) r.cancelled = true;
}

void Engine::stopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner.get() == owner) r.cancelled = true;
}

int Engine::addTimer(Component* owner, std::string name, float delay, float rate, std::function<void()> fn) {
  int id = nextTimer_++;
  // The weak reference tells whether the owner still lives; the raw pointer is kept for comparing
  // owners. A negative delay counts as zero, and a rate of 0 means a single call.
  timers_.push_back({id, Ref<Component>(owner), owner, std::move(name), time_.time + std::max(0.0f, delay), rate,
                     std::move(fn), false});
  return id;
}

void Engine::cancelTimer(int id) {
  for (auto& t : timers_)
    if (t.id == id) t.cancelled = true;
}

void Engine::cancelTimers(const Component* owner, const std::string* name) {
  // A null name matches all of the owner's timers. Entries are marked, not erased, so a callback
  // can cancel during the timer pass.
  for (auto& t : timers_)
    if (t.ownerRaw == owner && (!name || t.name == *name)) t.cancelled = true;
}

bool Engine::hasTimer(const Component* owner, const std::string& name) const {
  for (auto& t : timers_)
    if (!t.cancelled && t.ownerRaw == owner && t.name == name && t.owner) return true;
  return false;
}

void Engine::runRoutinesAndTimers() {
  const uint64_t frame = time_.frameCount;
  for (auto it = routines_.begin(); it != routines_.end();) {
    RoutineEntry& e = *it;
    Component* owner = e.owner.get();
    if (e.cancelled || !owner || !owner->object_->activeInHierarchy()) {
      it = retireRoutine(it);
      continue;
    }
    const RoutineWait& w = e.h.promise().wait;
    // The frame test comes first, so the time and the condition are looked at only once the wake
    // frame is reached; a condition is asked at most once per pass.
    bool due = frame >= w.wakeFrame;
    if (due && w.kind == RoutineWait::Seconds) due = time_.time + 1e-9 >= w.wakeTime;
    if (due && w.kind == RoutineWait::Until) due = w.until();
    if (due) {
      resumeRoutine(e);
      // Checked after resuming, since the step may have finished the routine or stopped it, for
      // example by deactivating its object.
      if (e.h.done() || e.cancelled) {
        it = retireRoutine(it);
        continue;
      }
    }
    ++it;
  }

  // Fixed before the loop: timers added by callbacks go behind this point and wait for the next
  // frame. Nothing is erased until the pass ends, so the indexes hold.
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copy what we need: the callback may add timers and reallocate the vector.
    if (timers_[i].cancelled || !timers_[i].owner) {
      timers_[i].cancelled = true;
      continue;
    }
    int guard = 0;
    // A repeating timer catches up after a long frame, with at most 8 calls per pass: at a rate of
    // 0.01, a frame of 0.05 gives about five.
    while (!timers_[i].cancelled && timers_[i].owner && time_.time + 1e-9 >= timers_[i].due && guard++ < 8) {
      auto fn = timers_[i].fn;
      if (timers_[i].rate > 0) {
        // Counts from the due time, not from now, so lateness does not add up: due at 1.0 and run
        // at 1.02 with rate 0.5, it is next due at 1.5.
        timers_[i].due += timers_[i].rate;
      } else {
        // Marked before the call, so inside its own callback the timer no longer counts as pending
        // and may be set again under the same name.
        timers_[i].cancelled = true;
      }
      fn();
    }
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerEntry& t) { return t.cancelled; }),
                timers_.end());

  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& [ref, due] = delayedDestroys_[i];
    if (!ref) {
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
    } else if (time_.time + 1e-9 >= due) {
      // Read before the erase, because ref and due refer into the element being removed. The
      // object joins the queue that this frame's flush empties.
      Object* o = ref.get();
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
      destroy(o);
    } else {
      ++i;
    }
  }
}

// ---- layers ----

const std::string& Engine::layerName(int layer) const {
  // Static, so that a reference can be returned for a number outside 0 to 31.
  static const std::string none;
  return layer >= 0 && layer < 32 ? layerNames_[layer] : none;
}

// Returns -1 when no layer has the name. Unnamed layers are skipped, so an empty name never
// matches; of two equal names the lower number wins.
int Engine::layerFromName(std::string_view name) const {
  for (int i = 0; i < 32; ++i)
    if (!layerNames_[i].empty() && layerNames_[i] == name) return i;
  return -1;
}

void Engine::setLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) layerNames_[layer] = std::move(name);
}

// ---- shortcuts ----

void destroy(Object* obj, float delay) { Engine::current().destroy(obj, delay); }
void destroy(Component* c) { Engine::current().destroy(c); }
Object* findWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }
const TimeState& timeState() { return Engine::current().time(); }
float gameTime() { return static_cast<float>(Engine::current().time().time); }

}  // namespace eng
