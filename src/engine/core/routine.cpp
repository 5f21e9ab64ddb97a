#include "engine/core/routine.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void RoutinePromise::unhandled_exception() { log::error("A routine threw an exception; it is stopped"); }

void WaitSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Seconds;
  p.wait.wakeTime = Engine::current().time().time + seconds;
  p.wait.wakeFrame = Engine::current().time().frameCount + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Frame;
  p.wait.wakeFrame = Engine::current().time().frameCount + 1;
}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Until;
  p.wait.until = pred;
  p.wait.wakeFrame = Engine::current().time().frameCount + 1;
}

}  // namespace eng
