#pragma once
// Footsteps: a walking animation calls Sound() at each footfall; once the feet have found the
// ground it plays a step.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

namespace game {

class SoundONCollision : public eng::Component {
 public:
  eng::LayerMask m_WhatIsGround = eng::kAllLayers;
  eng::Ref<eng::Transform> m_GroundCheck;
  bool m_Grounded = false;
  eng::Ref<eng::AudioSource> Walk;
  std::vector<eng::ClipPtr> WalkSFX;
  eng::ClipPtr walkClip;

  // Radius of the ground test around m_GroundCheck.
  static constexpr float kGroundedRadius = 0.15f;
  static constexpr float kVolume = 0.3f;

  SoundONCollision();
  void fixedUpdate() override;
  void Sound();
};

}  // namespace game
