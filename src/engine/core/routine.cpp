/*
 * Supplies the memory for coroutine frames, the ownership of their handles and the waits between
 * steps. An awaiter doesn't resume anything: it writes what it waits for into the promise's wait
 * record and leaves the routine suspended, for whoever holds the handle to check and resume.
 */
#include "engine/core/routine.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Frames in classes of 64 bytes up to 4 KB; larger ones go to the heap as they come.
class FramePool {
 public:
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kClasses = 64;
  ~FramePool() {
    for (auto& list : free_)
      for (void* p : list) ::operator delete(p);
  }
  void* take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = free_[c];
    // Blocks get the full size of their class, not the size asked for, so a reused one fits any
    // frame of that class.
    if (list.empty()) return ::operator new((c + 1) * kGrain);
    void* p = list.back();
    list.pop_back();
    return p;
  }
  void give(void* p, std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    free_[c].push_back(p);
  }

 private:
  // Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63; 4097 gives 64, which is past the
  // lists. take and give must see the same size to agree on the class.
  static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
  std::vector<void*> free_[kClasses];
};

FramePool& framePool() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

void* RoutinePromise::operator new(std::size_t size) { return framePool().take(size); }
void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept { framePool().give(frame, size); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far is destroyed before the new one is taken over; clearing o.h_ leaves a
    // single owner, so no frame is destroyed twice.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Returning normally sends the routine on to its final suspend, so the exception doesn't reach the
// code that resumed it.
void RoutinePromise::unhandled_exception() { log::error("A routine threw an exception; it is stopped"); }

void WaitSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Seconds;
  p.wait.wakeTime = Engine::current().time().time + seconds;
  // WaitSeconds(0) in frame 100 records frame 101 as the earliest to resume in.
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
  // Reached only when await_ready found the predicate false; if it is true at once, the routine
  // carries on without suspending.
  p.wait.until = pred;
  p.wait.wakeFrame = Engine::current().time().frameCount + 1;
}

}  // namespace eng
