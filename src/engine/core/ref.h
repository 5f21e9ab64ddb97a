#pragma once
// Weak references between objects and components: a Ref reads as empty once its target is
// destroyed, so no behaviour ever holds a dangling pointer.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

namespace detail {
// Life blocks are small and read on every Ref::get: kept side by side in a pool of their own, a
// step's worth of them shares cache lines instead of each one lying by its (large) target.
void* allocateLife(std::size_t bytes);
void releaseLife(void* p, std::size_t bytes) noexcept;

template <class T>
struct LifeAllocator {
  using value_type = T;
  LifeAllocator() = default;
  template <class U>
  LifeAllocator(const LifeAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateLife(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { releaseLife(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LifeAllocator<U>&) const {
    return true;
  }
};
}  // namespace detail

// Base of everything a Ref can point at. The life block outlives the target; the target clears it.
class Tracked {
 public:
  struct Life {
    bool alive = true;
  };
  Tracked() : life_(std::allocate_shared<Life>(detail::LifeAllocator<Life>())) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { life_->alive = false; }

  const std::shared_ptr<Life>& life() const { return life_; }
  // Called when the target is destroyed (before its memory goes): every Ref reads empty from now on.
  void markDead() { life_->alive = false; }
  bool isAlive() const { return life_->alive; }

 private:
  std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    reset(other.get());
  }

  void reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      life_ = static_cast<const Tracked*>(target)->life();
    } else {
      life_.reset();
    }
  }
  T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Tracked::Life> life_;
};

}  // namespace eng
