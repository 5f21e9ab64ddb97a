#pragma once
// Routines: C++20 coroutines that wait game time or frames between steps.
//
//   eng::Routine Shockwave(float duration) {
//     grow();
//     co_await eng::WaitSeconds(duration);
//     shrink();
//   }
//   startRoutine(Shockwave(1));   // runs up to the first wait inside this call
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace eng {

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;
  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_ = nullptr;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum Kind { Frame, Seconds, Until } kind = Frame;
  double wakeTime = 0;
  uint64_t wakeFrame = 0;
  std::function<bool()> until;
};

struct RoutinePromise {
  RoutineWait wait;
  // Routine frames come from free lists by size (effects start one for every shot), so starting a
  // routine allocates nothing once as many have run at the same time before.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;
  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// co_await WaitSeconds(s): resume once s seconds of game time have passed (at the earliest the
// next frame).
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resume in the first frame where pred() is true.
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}
};

using RoutineHandle = uint64_t;

}  // namespace eng
