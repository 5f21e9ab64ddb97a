#pragma once
// An allied soldier walking in the player's footsteps: the soldier's position is sampled a number
// of times a second into a ring, and the companion follows the oldest sample, so it retraces his
// path about `reactDelay` seconds behind; near him it stops, and trails again once he moves off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace game {

class CompanionAI_Movement;

class CompanionAI : public eng::Component {
 public:
  struct TargetRecord {
    eng::Vec3 position{0.0f};
  };

  eng::Ref<eng::Object> Target_GAMEOBJECT;
  eng::Ref<eng::Transform> target;
  float Move_Identifier = 0;
  float reactDelay = 0.5f;
  float recordFPS = 15;
  float followSpeed = 5;
  float targetDistance = 0;
  bool targetDistanceY = false;
  bool targetPositionOnStart = false;
  bool start = false;
  eng::Ref<eng::Animator> m_Anim;
  eng::Ref<CompanionAI_Movement> cai_M;

  static constexpr float kBackingSpeed = 5;
  static constexpr float kForwardSpeed = 10;

  void onCreate() override;
  void onStart() override;
  void update() override;
  void lateUpdate() override;

  void Initialize();
  void ResetRecordArray();
  void RecordData(float dt);
  // The sample being followed, or null.
  const TargetRecord* currentRecord() const { return _hasRecord ? &_record : nullptr; }
  bool recording() const { return _recording; }
  int arraySize() const { return _arraySize; }

 private:
  // The soldier: the active object named "Player" (the level keeps the one from the base; its own
  // copy switches itself off).
  eng::Object* soldier();

  std::vector<TargetRecord> _records;
  std::vector<bool> _filled;
  float _t = 0;
  int _i = 0, _j = 1;
  float _interval = 0;
  TargetRecord _record;
  bool _hasRecord = false;
  bool _recording = true;
  int _arraySize = 0;
  float _lookAgain = 0;
};

}  // namespace game
