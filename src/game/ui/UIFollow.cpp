/*
 * Remembers the target's position and the depth gap on start, then on each update adds a
 * look-ahead to the target, eases towards that aim and clamps the result to the area. The
 * look-ahead and the last target position carry over between updates.
 */
#include "game/ui/UIFollow.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/scenery/SmoothDamp.h"

namespace game {

void UIFollow::onStart() {
  if (eng::Transform* t = target.get()) {
    m_LastTargetPosition = t->position();
    m_OffsetZ = transform().position().z - m_LastTargetPosition.z;
  }
  object()->setParent(nullptr, true);
}

void UIFollow::update() {
  eng::Transform* t = target.get();
  if (!t) return;
  const float dt = eng::deltaTime();
  const eng::Vec3 targetPos = t->position();
  m_LookAheadPos = LookAhead(m_LookAheadPos, targetPos.x - m_LastTargetPosition.x, lookAheadMoveThreshold,
                             lookAheadFactor, lookAheadReturnSpeed, dt);
  const eng::Vec3 aim = targetPos + m_LookAheadPos + eng::Vec3(0, 0, 1) * m_OffsetZ;
  eng::Vec3 p = SmoothDamp(transform().position(), aim, m_CurrentVelocity, damping, dt);
  // Stored only after LookAhead has used the old value; any earlier, the target's movement would
  // come out as zero.
  m_LastTargetPosition = targetPos;
  // With bounds 0..100 and halfWidth 10, x stays within 10..90. In an area narrower than the full
  // width the outer max wins, and x rests at minBounds.x + halfWidth.
  p.x = std::max(minBounds.x + halfWidth, std::min(p.x, maxBounds.x - halfWidth));
  p.y = std::max(minBounds.y + halfHeight, std::min(p.y, maxBounds.y - halfHeight));
  transform().setPosition(p);
}

}  // namespace game
