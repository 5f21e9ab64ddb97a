#pragma once
// Where a strike meets a limb that is a trigger area (a walker's limbs ride on its body as
// triggers, and trigger meetings carry no contact points): the point of the limb nearest the
// middle of the striking edge.
#include "engine/physics/collider.h"

namespace game {

inline eng::Vec2 MeetingPoint(const eng::Collider* edge, const eng::Collider* limb) {
  if (!edge || !limb) return eng::Vec2(0);
  return limb->closestPoint(edge->bounds().center());
}

}  // namespace game
