#pragma once
// Makes an interface object trail a target with look-ahead, kept inside an area.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class UIFollow : public eng::Component {
 public:
  eng::Vec3 minBounds{0.0f};
  eng::Vec3 maxBounds{0.0f};
  float halfHeight = 0;
  float halfWidth = 0;
  eng::Ref<eng::Transform> target;
  float damping = 1;
  float lookAheadFactor = 3;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;
  float m_OffsetZ = 0;
  eng::Vec3 m_LastTargetPosition{0.0f};
  eng::Vec3 m_CurrentVelocity{0.0f};
  eng::Vec3 m_LookAheadPos{0.0f};

  void onStart() override;
  void update() override;
};

}  // namespace game
