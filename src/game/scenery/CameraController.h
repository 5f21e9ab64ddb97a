#pragma once
// A self-contained 2D follow camera: it eases after its target with look-ahead in the direction of
// travel and keeps the whole view inside a box.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class BoxCollider2D;
class Camera;
}  // namespace eng

namespace game {

class CameraController : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> boundBox;
  eng::Vec3 minBounds{0.0f};
  eng::Vec3 maxBounds{0.0f};
  eng::Ref<eng::Camera> theCamera;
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

  void SetBounds(eng::BoxCollider2D* newBounds);

 private:
  void readBounds();
};

}  // namespace game
