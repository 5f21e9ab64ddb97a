#pragma once
// Counts heap allocations of the whole program, so a benchmark or test can show that a frame makes
// none. Replacing the global operator new is a per-program choice: exactly one source file of a
// program defines NF_PERF_COUNT_ALLOCATIONS before including this header.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace perf {

// Allocations (operator new and its array, aligned and nothrow forms) since the program started.
int64_t allocations();
// Bytes asked for by those allocations.
int64_t allocatedBytes();
// Blocks from operator new not yet given back.
int64_t liveAllocations();

// When set, called with the size of each allocation (not for allocations the call itself makes):
// a benchmark can ask where a frame's allocations come from.
using AllocationTrace = void (*)(std::size_t);
void setAllocationTrace(AllocationTrace trace);

// Allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(allocations()), startBytes_(allocatedBytes()) {}
  int64_t count() const { return allocations() - start_; }
  int64_t bytes() const { return allocatedBytes() - startBytes_; }

 private:
  int64_t start_, startBytes_;
};

}  // namespace perf

#ifdef NF_PERF_COUNT_ALLOCATIONS
#include <cstdlib>
#include <new>

namespace perf {
namespace detail {
// Relaxed: the counts are read by the thread that makes the allocations it cares about.
inline std::atomic<int64_t> g_count{0};
inline std::atomic<int64_t> g_bytes{0};
inline std::atomic<int64_t> g_live{0};
inline std::atomic<AllocationTrace> g_trace{nullptr};
inline thread_local bool t_inTrace = false;

inline void* allocate(std::size_t n, std::size_t align, bool nothrow) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed);
  if (n == 0) n = 1;
  void* p = nullptr;
  if (align > alignof(std::max_align_t)) {
    if (posix_memalign(&p, align, n) != 0) p = nullptr;
  } else {
    p = std::malloc(n);
  }
  if (!p) {
    if (!nothrow) throw std::bad_alloc();
    return nullptr;
  }
  g_live.fetch_add(1, std::memory_order_relaxed);
  if (AllocationTrace trace = g_trace.load(std::memory_order_relaxed); trace && !t_inTrace) {
    t_inTrace = true;
    trace(n);
    t_inTrace = false;
  }
  return p;
}

inline void release(void* p) {
  if (!p) return;
  g_live.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}
}  // namespace detail

int64_t allocations() { return detail::g_count.load(std::memory_order_relaxed); }
int64_t allocatedBytes() { return detail::g_bytes.load(std::memory_order_relaxed); }
int64_t liveAllocations() { return detail::g_live.load(std::memory_order_relaxed); }
void setAllocationTrace(AllocationTrace trace) { detail::g_trace.store(trace, std::memory_order_relaxed); }
}  // namespace perf

void* operator new(std::size_t n) { return perf::detail::allocate(n, 0, false); }
void* operator new[](std::size_t n) { return perf::detail::allocate(n, 0, false); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return perf::detail::allocate(n, 0, true); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return perf::detail::allocate(n, 0, true); }
void* operator new(std::size_t n, std::align_val_t a) { return perf::detail::allocate(n, static_cast<std::size_t>(a), false); }
void* operator new[](std::size_t n, std::align_val_t a) {
  return perf::detail::allocate(n, static_cast<std::size_t>(a), false);
}
void operator delete(void* p) noexcept { perf::detail::release(p); }
void operator delete[](void* p) noexcept { perf::detail::release(p); }
void operator delete(void* p, std::size_t) noexcept { perf::detail::release(p); }
void operator delete[](void* p, std::size_t) noexcept { perf::detail::release(p); }
void operator delete(void* p, std::align_val_t) noexcept { perf::detail::release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { perf::detail::release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { perf::detail::release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { perf::detail::release(p); }
#endif
