#pragma once
// Weak references between objects and components: a Ref reads as empty once its target is
// destroyed, so no behaviour ever holds a dangling pointer.
#include <memory>
#include <type_traits>

namespace eng {

// Base of everything a Ref can point at. The life block outlives the target; the target clears it.
class Tracked {
 public:
  struct Life {
    bool alive = true;
  };
  Tracked() : life_(std::make_shared<Life>()) {}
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
