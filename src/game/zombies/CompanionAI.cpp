/*
 * Makes an object retrace the path of the active "Player" object after a delay. update samples his
 * position into a ring through RecordData, and lateUpdate then moves towards the delayed sample,
 * so both work on the same frame's data. Initialize must size the ring before anything is sampled.
 * Coming within targetDistance normally stops the sampling, and moving out of it restarts the
 * trail from the companion's own position.
 */
#include "game/zombies/CompanionAI.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "game/core/Roster.h"
#include "game/zombies/CompanionAI_Movement.h"

namespace game {

namespace {
// A sample is due on the frame that reaches the interval; float sums of frame times fall a hair
// short of it (four 1/60 s frames against 1/15 s).
constexpr float kSampleTolerance = 1e-4f;
}  // namespace

// Returns the cached soldier while he is active. Otherwise it drops both cached references and
// scans the scene by name, leaving out its own object; between scans it returns null, so callers
// must cope with having no soldier.
eng::Object* CompanionAI::soldier() {
  eng::Object* s = Target_GAMEOBJECT.get();
  if (s && s->activeInHierarchy()) return s;
  // Looked for again at most twice a second: a scene walk per frame would cost every frame.
  if (eng::gameTime() < _lookAgain) return nullptr;
  _lookAgain = eng::gameTime() + 0.5f;
  Target_GAMEOBJECT = nullptr;
  target = nullptr;
  for (const auto& o : eng::Engine::current().objects())
    if (o && o->name == Names::Player && o->activeInHierarchy() && o.get() != object()) {
      Target_GAMEOBJECT = o.get();
      target = &o->transform();
      return o.get();
    }
  return nullptr;
}

void CompanionAI::onCreate() { soldier(); }

void CompanionAI::onStart() {
  Initialize();
  m_Anim = getComponent<eng::Animator>();
  cai_M = getComponent<CompanionAI_Movement>();
}

void CompanionAI::Initialize() {
  if (targetPositionOnStart)
    if (eng::Object* s = soldier()) transform().setPosition(s->transform().position());
  _interval = recordFPS > 0 ? 1.0f / recordFPS : 0;
  // With the defaults, 15 samples a second and 0.5 s give 7.5, rounded up to 8 slots.
  _arraySize = recordFPS > 0 ? static_cast<int>(std::ceil(recordFPS * reactDelay)) : 0;
  // The follow reads index 1 when trailing restarts, so a ring is never shorter than two.
  _arraySize = std::max(_arraySize, 2);
  _records.assign(static_cast<size_t>(_arraySize), TargetRecord{});
  _filled.assign(static_cast<size_t>(_arraySize), false);
  _t = 0;
  _i = 0;
  _j = 1;
  _hasRecord = false;
  // No samples a second: no trail to follow.
  _recording = recordFPS > 0;
}

// Fills the ring with the companion's own position, so old samples cannot pull it back to where
// the soldier was before the stop. It stands still until fresh samples come round to the read
// slot.
void CompanionAI::ResetRecordArray() {
  _t = 0;
  _i = 0;
  _j = 1;
  const eng::Vec3 here = transform().position();
  std::fill(_records.begin(), _records.end(), TargetRecord{here});
  std::fill(_filled.begin(), _filled.end(), true);
  _record = _records[1];
  _hasRecord = true;
}

void CompanionAI::RecordData(float dt) {
  if (!_recording || _records.empty()) return;
  _t += dt;
  if (_t + kSampleTolerance < _interval) return;
  eng::Object* s = soldier();
  // _t is kept here, so the sample is taken on the first frame the soldier is found again.
  if (!s) return;
  _records[static_cast<size_t>(_i)] = TargetRecord{s->transform().position()};
  _filled[static_cast<size_t>(_i)] = true;
  _i = (_i + 1) % _arraySize;
  _j = (_j + 1) % _arraySize;
  // _j stays one slot ahead of _i, so after the advance it is two past the sample just written.
  // With 8 slots the seventh sample goes into slot 6 and _j wraps to slot 0, the first one filled;
  // the sample followed is then six intervals old, 0.4 s at 15 a second.
  _hasRecord = _filled[static_cast<size_t>(_j)];
  if (_hasRecord) _record = _records[static_cast<size_t>(_j)];
  _t = 0;
}

void CompanionAI::update() {
  RecordData(eng::deltaTime());
  if (eng::Object* s = soldier()) Move_Identifier = s->transform().position().x - transform().position().x;
}

void CompanionAI::lateUpdate() {
  if (!start) return;
  const float dt = eng::deltaTime();
  eng::Object* s = soldier();
  bool follow = true;
  if (targetDistance > 0 && s) {
    const eng::Vec3 me = transform().position();
    const eng::Vec3 him = s->transform().position();
    if (glm::length(him - me) <= targetDistance) {
      follow = false;
      if (targetDistanceY && std::fabs(him.y - me.y) > 0.05f && currentRecord()) {
        const eng::Vec3 to(me.x, him.y, me.z);
        // Closes only the height gap, by a share of it each frame: at speed 10 and 1/60 s, a
        // sixth. The clamp keeps a long frame from overshooting.
        transform().setPosition(me + (to - me) * std::clamp(dt * followSpeed, 0.0f, 1.0f));
      } else {
        _recording = false;
      }
    } else if (!_recording && recordFPS > 0) {
      ResetRecordArray();
      _recording = true;
    }
  }
  if (follow)
    if (const TargetRecord* r = currentRecord()) {
      const eng::Vec3 me = transform().position();
      const eng::Vec3 d = r->position - me;
      const float len = glm::length(d);
      const float step = followSpeed * dt;
      // Landing on the sample when it is within one step avoids jitter around it, and the length
      // test avoids dividing by zero.
      transform().setPosition(len <= step || len < 1e-6f ? r->position : me + d * (step / len));
    }
  const float m = Move_Identifier;
  const bool right = !cai_M || cai_M->direction;
  // Backing means the soldier is on the side the companion is not facing. The speed chosen here
  // takes effect in the next frame's move, and the animator gets the horizontal gap as its speed,
  // negative when backing.
  const bool backing = (m > 0 && !right) || (m < 0 && right);
  followSpeed = backing ? kBackingSpeed : kForwardSpeed;
  float speed = backing ? -std::fabs(m) : std::fabs(m);
  if (!_recording) speed = 0;
  if (eng::Animator* a = m_Anim.get()) a->setFloat("Speed", speed);
}

}  // namespace game
