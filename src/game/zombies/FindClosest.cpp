/*
 * Scans all Zombie_Health components by squared distance, which orders them as true distance would
 * without a square root. The first wins a tie, and `closest` becomes null when there are none.
 */
#include "game/zombies/FindClosest.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/core.h"
#include "game/zombies/Zombie_Health.h"

namespace game {

void FindClosest::FindClosestEnemy() {
  const eng::Vec3 me = transform().position();
  float best = std::numeric_limits<float>::infinity();
  Zombie_Health* found = nullptr;
  for (Zombie_Health* z : object()->engine().findObjectsOfType<Zombie_Health>()) {
    eng::Vec3 d = z->transform().position() - me;
    float sq = glm::dot(d, d);
    if (sq < best) {
      best = sq;
      found = z;
    }
  }
  closest = found;
}

}  // namespace game
