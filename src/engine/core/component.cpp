/*
 * Connects a component to its object and, through it, to the engine that holds the routines, the
 * timers and the frame loops. The component itself keeps its enabled state, the bits of the hooks
 * it still wants and a list of methods callable by name. Routine and timer calls need an attached
 * object, since they reach the engine through it.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

// Reached from the base version of a hook. An override must therefore not call the base version,
// or its bit goes and the engine stops calling it.
void Component::drop(unsigned bit) {
  wants_ &= ~bit;
  if (object_) object_->refreshComponentWants();
}

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The cached flag must be current before the engine is told, because onEnable or onDisable may
  // read it.
  refreshActiveAndEnabled();
  if (object_) object_->engine().componentEnabledChanged(this, on);
}

void Component::refreshActiveAndEnabled() { activeAndEnabled_ = enabled_ && object_ && object_->activeInHierarchy_; }

std::string Component::typeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  // The demangled text is allocated with malloc, hence the free below, which also accepts null.
  // "eng::Component" becomes "Component"; if demangling fails, the raw name is used.
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string n = (status == 0 && d) ? d : mangled;
  std::free(d);
  size_t colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

RoutineHandle Component::startRoutine(Routine routine) {
  return object_->engine().startRoutine(this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle h) { object_->engine().stopRoutine(h); }
void Component::stopAllRoutines() { object_->engine().stopRoutinesOf(this); }

int Component::invoke(std::string name, float delay, std::function<void()> fn) {
  return object_->engine().addTimer(this, std::move(name), delay, 0, std::move(fn));
}
// A rate of 0 marks a one-shot timer in the engine, so a rate of zero or less becomes a tiny
// positive one. Such a timer comes due on every pass and runs up to the engine's limit of calls
// per frame.
int Component::invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
  return object_->engine().addTimer(this, std::move(name), delay, rate > 0 ? rate : 1e-6f, std::move(fn));
}
int Component::invoke(const std::string& method, float delay) {
  // The name serves twice: it is the timer's name for cancelInvoke and the method looked up when
  // the timer fires, so the method may be exposed after this call.
  return invoke(method, delay, [this, method] { callMethod(method); });
}
void Component::cancelInvoke(const std::string& name) { object_->engine().cancelTimers(this, &name); }
void Component::cancelInvoke(int id) { object_->engine().cancelTimer(id); }
void Component::cancelAllInvokes() { object_->engine().cancelTimers(this, nullptr); }
bool Component::isInvoking(const std::string& name) const { return object_->engine().hasTimer(this, name); }

void Component::expose(std::string name, std::function<void()> fn) {
  methods_.emplace_back(std::move(name), [f = std::move(fn)](const MethodArg&) { f(); });
}
void Component::exposeArg(std::string name, Method fn) { methods_.emplace_back(std::move(name), std::move(fn)); }

bool Component::callMethod(std::string_view name, const MethodArg& arg) {
  // Searched in order of registration: with two methods of one name, the first one runs.
  for (auto& [n, fn] : methods_)
    if (n == name) {
      fn(arg);
      return true;
    }
  return false;
}

bool Component::hasMethod(std::string_view name) const {
  for (auto& [n, fn] : methods_)
    if (n == name) return true;
  return false;
}

}  // namespace eng
