/*
 * Fills a box with a random kind and amount of ammunition, shows the matching sprite, and on the
 * player's touch adds the amount to one of the inventory's counters. The box is then switched off,
 * not destroyed, and filled again at once, so it already holds new contents if something
 * reactivates it.
 */
#include "game/arsenal/Ammo_Drop.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/PlayerInventory.h"

namespace game {

void Ammo_Drop::draw() {
  // The upper bound is excluded: kinds run from 0 to 3, and as 0 and 1 both count as primary,
  // primary comes up about half the time.
  Ammo_Type = eng::randomRange(0, 4);
  Ammo = eng::randomRange(1, 5);
}

void Ammo_Drop::showLook() {
  eng::SpriteRenderer* sr = This_Sprite.get();
  if (!sr) return;
  if (Ammo_Type == 2) {
    sr->sprite = Secondary_Ammo_Sprite;
  } else if (Ammo_Type == 3) {
    sr->sprite = Tertiary_Ammo_Sprite;
  } else {
    sr->sprite = Primary_Ammo_Sprite;
  }
}

void Ammo_Drop::onStart() {
  Player = eng::findWithTag("Player");
  if (eng::Object* p = Player.get()) Player_Inventory = p->getComponent<PlayerInventory>();
  This_Sprite = getComponent<eng::SpriteRenderer>();
  draw();
  showLook();
}

void Ammo_Drop::onCollisionEnter(const eng::Collision& c) {
  eng::Object* other = c.object;
  if (!other || !other->compareTag("Player") || !object()->activeInHierarchy()) return;
  if (PlayerInventory* inv = Player_Inventory.get()) {
    if (Ammo_Type == 2) {
      inv->CurrentSecondaryMags += Ammo;
    } else if (Ammo_Type == 3) {
      inv->CurrentBoltActionNShotgunMags += Ammo;
    } else {
      inv->CurrentPrimaryMags += Ammo;
    }
  }
  object()->setActive(false);
  draw();
  showLook();
}

}  // namespace game
