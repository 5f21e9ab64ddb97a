#pragma once
// A behaviour attached to one scene object. The engine calls the virtual hooks in the frame order
// of the engine (see engine.h); a hook that a component does not override costs nothing after its
// first call.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class Object;
class Transform;
class Engine;
// Physics event types; defined by the physics module.
struct Collision;
class Collider;
// Particle collision event; defined by the render module.
struct ParticleCollision;

// The argument of a method called by name (an animation event may carry a number or a string).
using MethodArg = std::variant<std::monostate, float, int, std::string>;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object* object() const { return object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  // The component's class name without namespaces (for dumps and logs).
  std::string typeName() const;

  // Lifecycle hooks.
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void update() { drop(kUpdate); }
  virtual void fixedUpdate() { drop(kFixed); }
  virtual void lateUpdate() { drop(kLate); }

  // Physics callbacks (to every component of each collider's object, enabled or not).
  virtual void onCollisionEnter(const Collision&) { drop(kCollisionEnter); }
  virtual void onCollisionStay(const Collision&) { drop(kCollisionStay); }
  virtual void onCollisionExit(const Collision&) { drop(kCollisionExit); }
  virtual void onTriggerEnter(Collider*) { drop(kTriggerEnter); }
  virtual void onTriggerStay(Collider*) { drop(kTriggerStay); }
  virtual void onTriggerExit(Collider*) { drop(kTriggerExit); }
  virtual void onParticleCollision(const ParticleCollision&) {}
  // Its object's layer was set.
  virtual void onLayerChanged() {}

  // Extra state for --dump (widgets add their text, fill, flags).
  virtual void dumpState(std::vector<std::pair<std::string, std::string>>&) const {}

  // Routines: run at once up to the first wait; dropped when the object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Delayed and repeated calls; they run while disabled or inactive and end when cancelled or
  // when this component is destroyed. A name cancels by name; the id cancels one call.
  int invoke(std::string name, float delay, std::function<void()> fn);
  int invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
  // Calls the method registered under this name.
  int invoke(const std::string& method, float delay);
  void cancelInvoke(const std::string& name);
  void cancelInvoke(int id);
  void cancelAllInvokes();
  bool isInvoking(const std::string& name) const;

  // Methods callable by name (animation events, interface bindings).
  using Method = std::function<void(const MethodArg&)>;
  void expose(std::string name, std::function<void()> fn);
  void exposeArg(std::string name, Method fn);
  bool callMethod(std::string_view name, const MethodArg& arg = {});
  bool hasMethod(std::string_view name) const;

  // Shortcuts to the object.
  template <class T>
  T* getComponent() const;

  enum : unsigned {
    kUpdate = 1,
    kFixed = 2,
    kLate = 4,
    kCollisionEnter = 8,
    kCollisionStay = 16,
    kCollisionExit = 32,
    kTriggerEnter = 64,
    kTriggerStay = 128,
    kTriggerExit = 256,
    kPhysicsCallbacks = kCollisionEnter | kCollisionStay | kCollisionExit | kTriggerEnter | kTriggerStay | kTriggerExit,
  };
  unsigned wants() const { return wants_; }

 private:
  // A hook this component does not override drops its bit here, and its object's summary with it.
  void drop(unsigned bit);
  void refreshActiveAndEnabled();
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;   // onCreate has run
  bool started_ = false;   // onStart has run
  bool destroyed_ = false;
  // enabled_ and the object's activeInHierarchy, kept current by both: the per-frame loops and
  // the limbs that ask it every step read it here, without a visit to the object.
  bool activeAndEnabled_ = false;
  unsigned wants_ = kUpdate | kFixed | kLate | kPhysicsCallbacks;
  uint64_t order_ = 0;     // creation order
  std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace eng

