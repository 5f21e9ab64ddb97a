#pragma once
// A widget event's handlers. set() replaces whatever was bound (binding a button again when a panel
// is refilled must not stack up calls); add() keeps the others. A method binding calls a method by
// name on an object's components, the way a scene editor wires a button to a behaviour.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class Object;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  void set(Fn fn) {
    fns_.clear();
    if (fn) fns_.push_back(std::move(fn));
  }
  void add(Fn fn) {
    if (fn) fns_.push_back(std::move(fn));
  }
  void clear() { fns_.clear(); }
  bool empty() const { return fns_.empty(); }
  int count() const { return static_cast<int>(fns_.size()); }
  // A handler may rebind the event while it runs: the calls of this invocation are already fixed.
  void operator()(Args... args) const {
    auto copy = fns_;
    for (auto& f : copy) f(args...);
  }

 private:
  std::vector<Fn> fns_;
};

// The binding of a plain widget event (down, up, click).
class Binding : public Event<> {
 public:
  // Replaces the handlers with a call of `method` on every component of `target` that has it.
  void setMethod(Object* target, std::string method, MethodArg arg = {});
  void addMethod(Object* target, std::string method, MethodArg arg = {});
};

}  // namespace eng
