/*
 * Pulls the drop towards Player by a force on every update, then on contact with an object tagged
 * Player adds its amount to the shared balance and deactivates itself. Until Player is set, no
 * force is applied.
 */
#include "game/arsenal/Sample_Drop.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/StoredNumbers.h"
#include "game/economy/Dollars_Handler.h"

namespace game {

void Sample_Drop::onStart() {
  rgbd2D = getComponent<eng::Rigidbody2D>();
  Samples = 1;
  if (eng::Object* m = eng::findWithTag("Enemy Manager")) Dolla_Handla = m->getComponent<Dollars_Handler>();
  This_Sprite = getComponent<eng::SpriteRenderer>();
  // The draw gives 0, 1 or 2, so the secondary sprite comes up one time in three.
  if (eng::SpriteRenderer* sr = This_Sprite.get())
    sr->sprite = eng::randomRange(0, 3) == 2 ? Secondary_sample_Sprite : Primary_sample_Sprite;
}

void Sample_Drop::update() {
  eng::Object* soldier = Player.get();
  eng::Rigidbody2D* rb = rgbd2D.get();
  if (!soldier || !rb) return;
  // The offset is not normalised, so the force grows with distance: 4 units away pulls twice as
  // hard as 2.
  eng::Vec3 pull = soldier->transform().position() - transform().position();
  rb->addForce(eng::Vec2(pull.x, pull.y), eng::ForceMode::Force);
}

void Sample_Drop::onCollisionEnter(const eng::Collision& c) {
  eng::Object* other = c.object;
  // The active test stops a further contact from paying again once the drop has been switched off
  // below.
  if (!other || !other->compareTag("Player") || !object()->activeInHierarchy()) return;
  if (Dollars_Handler* dh = Dolla_Handla.get()) {
    AddToBalance(dh->Samples, Samples);
    dh->setSamples();
  }
  object()->setActive(false);
}

}  // namespace game
