#pragma once
// Runs its action when the routine holding it ends, whether the routine ran out or was dropped
// because its object was switched off (a weapon put away mid-reload). The weapon's routines finish
// their bookkeeping through it, so a weapon never stays stuck half way through one.
#include <functional>
#include <utility>

namespace game {

class AtRoutineEnd {
 public:
  explicit AtRoutineEnd(std::function<void()> fn) : fn_(std::move(fn)) {}
  AtRoutineEnd(const AtRoutineEnd&) = delete;
  AtRoutineEnd& operator=(const AtRoutineEnd&) = delete;
  ~AtRoutineEnd() {
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

}  // namespace game
