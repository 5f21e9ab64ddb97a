#pragma once
// The animation pass of the frame (step 5, before every after-frame call): advances every enabled
// animator and clip player on an active object, in the order they were enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace eng {

class AnimationSystem;

// Base of the components the animation pass drives. They join the pass while enabled and active.
class AnimationPlayer : public Component {
 public:
  ~AnimationPlayer() override;
  // Run on real time, unaffected by the time scale (interface fades while the game is paused).
  bool unscaledTime = false;

  void onEnable() override;
  void onDisable() override;

  // Moves the animation on by dt seconds and writes the pose.
  virtual void advance(float dt) = 0;

 private:
  AnimationSystem* system_ = nullptr;
};

class AnimationSystem : public Subsystem {
 public:
  AnimationSystem();
  void animate(float dt) override;

  void add(AnimationPlayer* p);
  void remove(AnimationPlayer* p);
  size_t playerCount() const;

 private:
  std::vector<AnimationPlayer*> players_;  // nullptr: removed while the pass ran
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace eng
