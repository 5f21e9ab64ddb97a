#pragma once
// The world's solid colliders by layer, for the queries that want only a few layers' solids (a
// particle system asks for the street and the scenery, not the crowd of limbs around it). Box2D's
// one tree holds every fixture, so a box in the crowd walks past dozens of limbs to keep the one
// street piece; these lists name the street pieces directly.
//
// The lists hold colliders, not fixtures or boxes: their shapes and places are read from Box2D when
// asked, so a rebuilt shape or a moved body needs no word here. The physics world keeps them current
// as colliders join (or rebuild) and leave, switch to and from triggers, and change layer.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/flat_index.h"

namespace eng {

class Collider;

class SolidIndex {
 public:
  // Puts the collider with this id on layer's list (0..31), off the others; a layer outside that
  // range takes it off every list.
  void place(Collider* c, uint32_t id, int layer) {
    uint32_t* at = where_.find(id);
    if (at) {
      if (static_cast<int>(*at >> kSlotBits) == layer) return;
      remove(id);
    }
    if (layer < 0 || layer >= kLayers) return;
    std::vector<Entry>& list = layers_[static_cast<size_t>(layer)];
    where_.insert(id, (static_cast<uint32_t>(layer) << kSlotBits) | static_cast<uint32_t>(list.size()));
    list.push_back({c, id});
  }

  void remove(uint32_t id) {
    uint32_t* at = where_.find(id);
    if (!at) return;
    const uint32_t layer = *at >> kSlotBits;
    const size_t slot = *at & kSlotMask;
    where_.erase(id);
    std::vector<Entry>& list = layers_[layer];
    // The last one takes the hole.
    if (slot + 1 < list.size()) {
      list[slot] = list.back();
      *where_.find(list[slot].id) = (layer << kSlotBits) | static_cast<uint32_t>(slot);
    }
    list.pop_back();
  }

  // How many colliders the layers of mask hold together.
  size_t countOn(uint32_t mask) const {
    size_t n = 0;
    for (uint32_t m = mask; m; m &= m - 1) n += layers_[static_cast<size_t>(__builtin_ctz(m))].size();
    return n;
  }

  // Each collider on the layers of mask, layer by layer.
  template <class F>
  void forEachOn(uint32_t mask, F&& f) const {
    for (uint32_t m = mask; m; m &= m - 1)
      for (const Entry& e : layers_[static_cast<size_t>(__builtin_ctz(m))]) f(e.collider);
  }

  size_t size() const { return where_.size(); }

 private:
  static constexpr int kLayers = 32;
  static constexpr int kSlotBits = 27;
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  struct Entry {
    Collider* collider;
    uint32_t id;
  };
  std::array<std::vector<Entry>, kLayers> layers_;
  FlatIndex where_;  // collider id -> its layer (high bits) and place in that layer's list
};

}  // namespace eng
