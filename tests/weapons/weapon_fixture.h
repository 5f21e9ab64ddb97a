#pragma once
// A headless play scene for the weapon tests: a fresh engine and store, flat ground tagged
// "Platform", the real soldier (his rig, behaviours, HUD and the weapon rig under him), the effect
// pools, and helpers to hand him a weapon, put targets in front of him and run game time.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/soldier/soldier_content.h"
#include "content/weapons/weapon_content.h"
#include "content/zombies/zombie_content.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/AnimationSets.h"
#include "game/core/Roster.h"
#include "game/player/Android_Controls.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/PlayerShoot.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/Zombie_Health.h"

namespace wtest {

// Counts the calls by name that reach the soldier (the clip events of his animations).
struct EventProbe : eng::Component {
  std::map<std::string, int> calls;
  EventProbe() {
    for (const char* m : {"Reload", "isNOTShooting", "ReloadCheck", "DecreaseAmmo", "Play_Audio_MagIn",
                          "Play_Audio_MagRelease", "Play_Audio_BoltPull", "Play_Audio_BoltRelease",
                          "Play_Audio_SlideOpen", "Play_Audio_SlideClose", "Magazine_Ejection",
                          "Magazine_Ejection_Force", "Sound"})
      expose(m, [this, name = std::string(m)] { ++calls[name]; });
  }
  int count(const std::string& m) const {
    auto it = calls.find(m);
    return it == calls.end() ? 0 : it->second;
  }
};

class WeaponScene : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::log::Capture log;
  eng::Input& input = engine.subsystem<eng::Input>();
  eng::UiSystem& ui = engine.subsystem<eng::UiSystem>();
  eng::Object* ground = nullptr;
  eng::Object* soldier = nullptr;
  game::PickupManager* pickup = nullptr;
  game::PlayerInput* playerInput = nullptr;
  game::PlayerInventory* inventory = nullptr;
  game::Magazine_Holder* holder = nullptr;
  EventProbe* probe = nullptr;

  static constexpr float kGroundTop = 0;

  void SetUp() override {
    // The slots log every frame an empty weapon still has spares; the lines are checked, not shown.
    eng::log::setEcho(false);
    eng::Prefs::reset();
    engine.random().setSeed(11);
    input.setScreenSize(1920, 1080);
    game::registerLayers(engine);
    content::zombies::registerTemplates();
    content::soldier::registerTemplates();
  }

  // The ground, the soldier at x = 0 facing right, the effect pools; `hud` adds his controls.
  void buildScene(bool hud = false) {
    eng::BuildScope batch;
    ground = eng::Object::create("Ground");
    ground->setTag(game::Tags::Platform);
    ground->setLayer(game::Layers::Ground);
    ground->transform().setPosition(eng::Vec3(0, kGroundTop - 0.5f, 0));
    ground->addComponent<eng::BoxCollider2D>(eng::Vec2(400, 1))->setFriction(1);
    content::soldier::SoldierOptions options;
    options.withHud = hud;
    soldier = content::soldier::buildSoldier(eng::Vec3(0, kGroundTop, 0), options);
    content::weapons::buildEffectPools();
    pickup = soldier->getComponent<game::PickupManager>();
    playerInput = soldier->getComponent<game::PlayerInput>();
    inventory = soldier->getComponent<game::PlayerInventory>();
    probe = soldier->addComponent<EventProbe>();
  }

  // Hands him a weapon through the slots and runs until it is in his hands with full
  // magazines. Tests that pull the trigger themselves switch his input off first.
  game::PlayerShoot* give(const std::string& weapon) {
    eng::Object* w = eng::Templates::instantiate(weapon);
    EXPECT_NE(w, nullptr) << weapon;
    if (!w) return nullptr;
    pickup->ChooseWeapon(w);
    run(0.3);
    // The slots select slot 1 again 2 s into the scene (clearing a reload under way): past it.
    if (engine.time().time < 2.2) run(2.2 - engine.time().time);
    holder = game::Magazine_Holder::SharedInstance.get();
    return w->getComponent<game::PlayerShoot>();
  }

  // A weapon held still in the air at `at`, its muzzle pointing right, acting as the weapon in
  // hand does (for tests of the ray and the fire modes that need an exact line of fire).
  game::PlayerShoot* held(const std::string& weapon, eng::Vec2 at) {
    eng::Object* w = eng::Templates::instantiate(weapon);
    EXPECT_NE(w, nullptr) << weapon;
    if (!w) return nullptr;
    w->getComponent<eng::Rigidbody2D>()->setKinematic(true);
    w->transform().setPosition(eng::Vec3(at, 0));
    auto* shoot = w->getComponent<game::PlayerShoot>();
    shoot->FireType = 1;
    shoot->setEnabled(true);
    frames(1);
    holder = game::Magazine_Holder::SharedInstance.get();
    return shoot;
  }

  // The soldier's own input would release the trigger every frame the aim stick is idle.
  void driveByHand() { playerInput->setEnabled(false); }

  // A zombie limb stand-in: a collider tagged "Enemy" whose Hitpoint passes damage to a body of
  // `health`; the body's health shows what reached it.
  game::Zombie_Health* limbAt(eng::Vec2 at, eng::Vec2 size = {0.3f, 0.6f}, float health = 1000) {
    eng::BuildScope batch;
    eng::Object* body = eng::Object::create("Target");
    body->transform().setPosition(eng::Vec3(at, 0));
    auto* zh = body->addComponent<game::Zombie_Health>();
    zh->baseHealth = health;
    eng::Object* limb = eng::Object::create("torso", body);
    limb->setTag(game::Tags::Enemy);
    limb->setLayer(game::Layers::Enemy);
    limb->addComponent<eng::BoxCollider2D>(size);
    limb->addComponent<game::Hitpoint>();
    return zh;
  }

  // A plain obstacle in the way of rounds (a wall, a crate).
  eng::Object* wallAt(eng::Vec2 at, const char* tag = "Untagged", eng::Vec2 size = {0.2f, 4}) {
    eng::Object* w = eng::Object::create("Wall");
    w->setTag(tag);
    w->transform().setPosition(eng::Vec3(at, 0));
    w->addComponent<eng::BoxCollider2D>(size);
    return w;
  }

  // Points the weapon's ray level to the right at the height of `y`, from the muzzle's x.
  static void aimLevel(game::PlayerShoot* s, float y) {
    eng::Vec3 tip = s->weaponTip->position();
    s->weaponTip->setPosition(eng::Vec3(tip.x, y, 0));
    s->weaponRange->setPosition(eng::Vec3(tip.x + 40, y, 0));
  }

  void run(double seconds) { engine.runUntil(engine.time().time + seconds); }
  void frames(int n) { engine.runFrames(n); }
};

}  // namespace wtest
