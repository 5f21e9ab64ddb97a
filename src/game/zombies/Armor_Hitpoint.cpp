/*
 * Keeps a plate's integrity and pushes the zombie wearing it on each hit. onStart fills the
 * integrity and caches the player and the zombie's body, which Hit then uses; update removes the
 * plate once its zombie is gone.
 */
#include "game/zombies/Armor_Hitpoint.h"

#include <glm/geometric.hpp>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void Armor_Hitpoint::onStart() {
  Armor_integrity = Armor_Initial_Integrity;
  Player = eng::findWithTag("Player");
  if (eng::Object* z = Zombie_Main.get()) Zombie_Main_rgb2d = z->getComponent<eng::Rigidbody2D>();
}

void Armor_Hitpoint::update() {
  if (!Zombie_Main) eng::destroy(object());
}

void Armor_Hitpoint::Hit(float Hitpoint, float hitforce) {
  Armor_integrity -= Hitpoint;
  if (eng::Rigidbody2D* rb = Zombie_Main_rgb2d.get()) {
    eng::Vec3 from = Player ? Player->transform().position() : transform().position();
    Direction = rb->object()->transform().position() - from;
    // Normalizing a vector of almost no length would divide by zero, so such a hit gives no push.
    eng::Vec3 dir = glm::length(Direction) > 1e-5f ? glm::normalize(Direction) : eng::Vec3(0);
    rb->addForce(eng::Vec2(dir.x, dir.y) * hitforce, eng::ForceMode::Force);
  }
  // The push comes first, so the breaking hit shoves too. From 100, hits of 40 leave 60, 20 and
  // -20, and the third breaks the plate.
  if (Armor_integrity > 0) return;
  if (Object_) {
    if (auto* joint = getComponent<eng::HingeJoint2D>()) joint->setEnabled(false);
    if (auto* rb = getComponent<eng::Rigidbody2D>()) rb->setBodyType(eng::BodyType::Dynamic);
  } else {
    if (eng::SpriteRenderer* sr = Object_Sprite.get()) sr->setEnabled(false);
    if (eng::Collider* c = Object_Collider.get()) c->setEnabled(false);
  }
}

}  // namespace game
