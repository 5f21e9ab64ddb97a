#pragma once
// Answers of the advertising service reach a behaviour only while it lives: each handler holds a
// weak reference and drops the answer once the behaviour is gone.
#include <utility>

#include "engine/ads/ads.h"
#include "engine/core/ref.h"

namespace game {

template <class T, class F>
auto whileAlive(T* self, F f) {
  return [ref = eng::Ref<T>(self), f](auto&&... args) {
    if (T* t = ref.get()) f(*t, std::forward<decltype(args)>(args)...);
  };
}

inline eng::ads::Ads& AdService() { return eng::Engine::current().subsystem<eng::ads::Ads>(); }

}  // namespace game
