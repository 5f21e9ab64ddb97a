#pragma once
// An open-addressing map from 64-bit keys to 32-bit values, for the pair tables that change every
// step: contacts begin and end by the hundred, and a node-based map would allocate for each one.
// Linear probing with backward-shift erase, so no tombstones pile up. One key is reserved as the
// empty mark and may not be stored.
#include <cstdint>
#include <vector>

namespace eng {

class FlatIndex {
 public:
  static constexpr uint64_t kEmpty = ~0ull;

  // The value stored for key, or nullptr.
  uint32_t* find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return &slots_[i].value;
      if (slots_[i].key == kEmpty) return nullptr;
    }
  }
  const uint32_t* find(uint64_t key) const { return const_cast<FlatIndex*>(this)->find(key); }
  bool contains(uint64_t key) const { return find(key) != nullptr; }

  // Stores key -> value; false (and the value left as it was) when the key was there already.
  bool insert(uint64_t key, uint32_t value) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return false;
      if (slots_[i].key == kEmpty) {
        slots_[i] = {key, value};
        ++size_;
        return true;
      }
    }
  }
  // Stores key -> value, replacing what was there.
  void assign(uint64_t key, uint32_t value) {
    if (uint32_t* v = find(key)) {
      *v = value;
    } else {
      insert(key, value);
    }
  }

  bool erase(uint64_t key) {
    if (slots_.empty()) return false;
    size_t i = home(key);
    while (slots_[i].key != key) {
      if (slots_[i].key == kEmpty) return false;
      i = (i + 1) & mask_;
    }
    // Shift the run after the hole back over it, so every key stays reachable from its home.
    for (size_t j = (i + 1) & mask_; slots_[j].key != kEmpty; j = (j + 1) & mask_) {
      const size_t h = home(slots_[j].key);
      // Movable when its home is not in the (cyclic) range (i, j].
      const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
      if (!between) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i].key = kEmpty;
    --size_;
    return true;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    for (Slot& s : slots_) s.key = kEmpty;
    size_ = 0;
  }

 private:
  struct Slot {
    uint64_t key = kEmpty;
    uint32_t value = 0;
  };

  size_t home(uint64_t key) const {
    // A 64-bit mix: pair keys are two small ids side by side, which would crowd a plain mask.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & mask_;
  }

  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    size_ = 0;
    for (const Slot& s : old)
      if (s.key != kEmpty) insert(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace eng
