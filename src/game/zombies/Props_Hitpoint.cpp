/*
 * Takes damage for a hanging prop: each hit pushes it away from the player, may release one of its
 * two anchors and hides it at zero hit points.
 */
#include "game/zombies/Props_Hitpoint.h"

#include <glm/geometric.hpp>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void Props_Hitpoint::onStart() {
  Player = eng::findWithTag("Player");
  rgdb2D = getComponent<eng::Rigidbody2D>();
  hitpoints = 50;
}

void Props_Hitpoint::Damage(float damage, float hitforce) {
  hitpoints -= damage;
  Hitforce = 0.001f * hitforce;
  // Without a player the distance is zero, so dir becomes zero and the hit gives no push.
  eng::Vec3 from = Player ? Player->transform().position() : transform().position();
  eng::Vec3 d3 = transform().position() - from;
  Direction = eng::Vec2(d3.x, d3.y);
  eng::Vec2 dir = glm::length(Direction) > 1e-5f ? glm::normalize(Direction) : eng::Vec2(0);
  if (eng::Rigidbody2D* rb = rgdb2D.get()) rb->addForce(dir * Hitforce, eng::ForceMode::Force);
  if (hitpoints >= 50) return;
  // The draw ignores earlier ones, so a second hit can pick the anchor already released and change
  // nothing.
  eng::DistanceJoint2D* anchor = eng::randomRange(0, 2) == 0 ? Anchor1.get() : Anchor2.get();
  if (anchor) anchor->setEnabled(false);
  if (hitpoints <= 0) object()->setActive(false);
}

}  // namespace game
