#include "engine/core/ref.h"

#include <mutex>
#include <new>
#include <vector>

namespace eng::detail {
namespace {

// One size of block (the shared control block around a Life); other sizes go to the heap. Slots
// are carved from large chunks in order, so what a template builds together lies together; freed
// slots are handed out again first. The pool lives as long as the process: a Ref may outlive every
// engine.
class LifePool {
 public:
  void* take(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_);
    if (slot_ == 0) slot_ = bytes;
    if (bytes != slot_) return nullptr;
    if (free_) {
      Free* f = free_;
      free_ = f->next;
      return f;
    }
    if (next_ == end_) {
      auto* chunk = static_cast<std::byte*>(::operator new(slot_ * kSlotsPerChunk));
      next_ = chunk;
      end_ = chunk + slot_ * kSlotsPerChunk;
    }
    void* p = next_;
    next_ += slot_;
    return p;
  }
  bool give(void* p, std::size_t bytes) noexcept {
    std::lock_guard<std::mutex> lock(m_);
    if (bytes != slot_) return false;
    free_ = new (p) Free{free_};
    return true;
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kSlotsPerChunk = 4096;
  std::mutex m_;
  std::size_t slot_ = 0;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  Free* free_ = nullptr;
};

LifePool& pool() {
  static LifePool* p = new LifePool;
  return *p;
}

// Rounded so every slot keeps the control block's alignment.
std::size_t slotSize(std::size_t bytes) {
  constexpr std::size_t a = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
  return (bytes + a - 1) / a * a;
}

}  // namespace

void* allocateLife(std::size_t bytes) {
  if (void* p = pool().take(slotSize(bytes))) return p;
  return ::operator new(bytes);
}

void releaseLife(void* p, std::size_t bytes) noexcept {
  if (!pool().give(p, slotSize(bytes))) ::operator delete(p);
}

}  // namespace eng::detail
