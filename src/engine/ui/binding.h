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
    clear();
    add(std::move(fn));
  }
  void add(Fn fn) {
    if (!fn) return;
    fns_.push_back(std::move(fn));
    keys_.emplace_back();
  }
  // A handler owned by one party under a key: binding the key again replaces only that handler,
  // and the others bound to the event stay (a behaviour rebinding a button keeps the scene's own).
  void setKeyed(const std::string& key, Fn fn) {
    removeKeyed(key);
    if (!fn) return;
    fns_.push_back(std::move(fn));
    keys_.push_back(key);
  }
  void removeKeyed(const std::string& key) {
    for (size_t i = keys_.size(); i-- > 0;)
      if (keys_[i] == key) {
        fns_.erase(fns_.begin() + long(i));
        keys_.erase(keys_.begin() + long(i));
      }
  }
  void clear() {
    fns_.clear();
    keys_.clear();
  }
  bool empty() const { return fns_.empty(); }
  int count() const { return static_cast<int>(fns_.size()); }
  // A handler may rebind the event while it runs: the calls of this invocation are already fixed.
  void operator()(Args... args) const {
    auto copy = fns_;
    for (auto& f : copy) f(args...);
  }

 private:
  std::vector<Fn> fns_;
  std::vector<std::string> keys_;  // "" for handlers bound without a key
};

// The binding of a plain widget event (down, up, click).
class Binding : public Event<> {
 public:
  // Replaces the handlers with a call of `method` on every component of `target` that has it.
  void setMethod(Object* target, std::string method, MethodArg arg = {});
  void addMethod(Object* target, std::string method, MethodArg arg = {});
};

}  // namespace eng
