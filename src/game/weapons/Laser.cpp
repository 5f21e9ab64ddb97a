#include "game/weapons/Laser.h"

#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

void Laser::onStart() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) Player_PickupManager = p->getComponent<PickupManager>();
  weaponTip = &transform();
  startRoutine(firstCast());
}

eng::Routine Laser::firstCast() {
  co_await eng::WaitSeconds(kFirstCastDelay);
  firePos = eng::Vec2(transform().position());
  if (eng::Transform* r = weaponRange.get()) range = eng::Vec2(r->position());
}

void Laser::Fit(const PlayerShoot& weapon) {
  WhatToHit = weapon.WhatToHit;
  weaponRange = weapon.weaponRange;
  laser_enabled = true;
}

void Laser::fixedUpdate() {
  timer -= eng::timeState().fixedDeltaTime;
  // At zero, not only below it: five steps of 0.02 s land on 0 exactly, so the beam moves ten
  // times a second as set_Timer asks (below zero it would take six steps, 8.3 a second).
  if (timer > 0) return;
  timer = set_Timer;
  eng::Transform* r = weaponRange.get();
  if (!laser_enabled || !r) return;
  range = eng::Vec2(r->position());
  firePos = eng::Vec2(transform().position());
  hit = eng::Physics2D::linecast(firePos, range, WhatToHit);
  if (eng::LineRenderer* lr = LR.get()) {
    lr->setPositionCount(2);
    lr->setPosition(0, eng::Vec3(firePos, 0));
    lr->setPosition(1, eng::Vec3(hit ? hit.point : range, 0));
  }
  // The hit's collider is only good for this step.
  hit.collider = nullptr;
  hit.object = nullptr;
  hit.rigidbody = nullptr;
}

// The beam shows only while the laser is on and its weapon is the one in hand.
void Laser::update() {
  eng::LineRenderer* lr = LR.get();
  if (!lr) return;
  const PickupManager* pm = Player_PickupManager.get();
  const bool inHand = pm && pm->currentWeapon && transform().isChildOf(&pm->currentWeapon->transform());
  const bool on = laser_enabled && inHand;
  if (lr->enabled() != on) lr->setEnabled(on);
}

}  // namespace game
