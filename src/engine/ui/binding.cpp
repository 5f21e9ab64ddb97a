/*
 * Turns a method name, a target and an optional argument into an ordinary event handler, which
 * looks the target up at each call through a Ref rather than a raw pointer.
 */
#include "engine/ui/binding.h"

#include "engine/core/object.h"

namespace eng {
namespace {
Event<>::Fn methodCall(Object* target, std::string method, MethodArg arg) {
  Ref<Object> ref(target);
  return [ref, method = std::move(method), arg = std::move(arg)] {
    Object* o = ref.get();
    if (!o) return;  // the target is gone: the button does nothing
    // An empty argument means the method is called with none.
    if (std::holds_alternative<std::monostate>(arg)) {
      o->sendMessage(method);
    } else {
      o->sendMessage(method, arg);
    }
  };
}
}  // namespace

void Binding::setMethod(Object* target, std::string method, MethodArg arg) {
  set(methodCall(target, std::move(method), std::move(arg)));
}

void Binding::addMethod(Object* target, std::string method, MethodArg arg) {
  add(methodCall(target, std::move(method), std::move(arg)));
}

}  // namespace eng
