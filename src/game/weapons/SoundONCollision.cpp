/*
 * Plays a footstep on request, but only after a physics test has found ground near the feet.
 * fixedUpdate sets m_Grounded once and then stops testing, and Sound stays silent until that has
 * happened.
 */
#include "game/weapons/SoundONCollision.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"

namespace game {

SoundONCollision::SoundONCollision() { expose("Sound", [this] { Sound(); }); }

void SoundONCollision::fixedUpdate() {
  // Once grounded the flag stays: the test has nothing more to find.
  if (m_Grounded) return;
  eng::Transform* check = m_GroundCheck.get();
  if (!check) return;
  std::array<eng::Collider*, 8> found{};
  const int n = eng::Physics2D::overlapCircleNonAlloc(check->position2(), kGroundedRadius, found, m_WhatIsGround);
  // The object's own collider also overlaps the circle, so it must not count as ground.
  for (int i = 0; i < n; ++i)
    if (found[static_cast<size_t>(i)] && found[static_cast<size_t>(i)]->object() != object()) m_Grounded = true;
}

void SoundONCollision::Sound() {
  if (!m_Grounded || WalkSFX.empty()) return;
  // Index 1 is read only when the list holds at least two clips.
  walkClip = WalkSFX.size() == 1 ? WalkSFX[0] : WalkSFX[1];
  if (eng::AudioSource* s = Walk.get()) s->playOneShot(walkClip, kVolume);
}

}  // namespace game
