/*
 * Keeps a list of the enabled animation players and advances them once per animation pass. A
 * player adds itself when enabled and takes itself out when disabled or destroyed. While a pass
 * runs, removal only blanks the list entry, and the blanks are dropped when the pass ends.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_files.h"
#include "engine/core/object.h"

namespace eng {

AnimationPlayer::~AnimationPlayer() {
  if (system_) system_->remove(this);
}

void AnimationPlayer::onEnable() {
  // A set system_ also means this player is already listed, so it is not added twice.
  if (system_) return;
  system_ = &object()->engine().subsystem<AnimationSystem>();
  system_->add(this);
}

void AnimationPlayer::onDisable() {
  if (!system_) return;
  system_->remove(this);
  system_ = nullptr;
}

AnimationSystem::AnimationSystem() { animfiles::registerLoaders(); }

void AnimationSystem::add(AnimationPlayer* p) { players_.push_back(p); }

void AnimationSystem::remove(AnimationPlayer* p) {
  auto it = std::find(players_.begin(), players_.end(), p);
  if (it == players_.end()) return;
  // Erasing now would shift later players under the running index, and one would miss its frame.
  if (iterating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    players_.erase(it);
  }
}

size_t AnimationSystem::playerCount() const {
  return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](auto* p) { return p != nullptr; }));
}

void AnimationSystem::animate(float dt) {
  iterating_ = true;
  // Players enabled during the pass start next frame.
  const size_t n = players_.size();
  for (size_t i = 0; i < n; ++i) {
    AnimationPlayer* p = players_[i];
    if (!p) continue;
    p->advance(p->unscaledTime ? p->object()->engine().time().unscaledDeltaTime : dt);
  }
  iterating_ = false;
  if (holes_) {
    players_.erase(std::remove(players_.begin(), players_.end(), nullptr), players_.end());
    holes_ = false;
  }
}

}  // namespace eng
