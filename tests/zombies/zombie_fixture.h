#pragma once
// A headless play scene for the zombie tests: a fresh engine and store, flat ground, a global light,
// a stand-in soldier (tag "Player") with his health and inventory, and helpers to put zombies into
// the world and to run game time.
#include <gtest/gtest.h>

#include <string>

#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/player/Player_Health.h"
#include "game/zombies/CopyAnim.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/NoSelfCol.h"

namespace ztest {

class ZombieScene : public ::testing::Test {
 protected:
  static constexpr int kSoldierLayer = 14;
  eng::Engine engine;
  eng::log::Capture log;
  eng::Object* ground = nullptr;
  eng::Object* soldier = nullptr;
  eng::Light2D* light = nullptr;

  void SetUp() override {
    eng::Prefs::reset();
    engine.random().setSeed(7);
    content::zombies::registerTemplates();
    ground = eng::Object::create("Ground");
    ground->setTag("Platform");
    ground->transform().setPosition(eng::Vec3(0, -0.5f, 0));
    auto* floor = ground->addComponent<eng::BoxCollider2D>(eng::Vec2(400, 1));
    floor->setFriction(1.0f);
    eng::Object* l = eng::Object::create("Global Light");
    light = l->addComponent<eng::Light2D>();
    light->type = eng::Light2D::Type::Global;
  }

  // The soldier stand-in: a kinematic body the zombies can touch, with health and inventory.
  eng::Object* addSoldier(float x) {
    eng::BuildScope batch;
    soldier = eng::Object::create("Soldier");
    soldier->setTag("Player");
    soldier->transform().setPosition(eng::Vec3(x, content::zombies::spawnHeight(), 0));
    soldier->setLayer(kSoldierLayer);
    soldier->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
    soldier->addComponent<eng::BoxCollider2D>(eng::Vec2(0.5f, 1.8f));
    soldier->addComponent<game::Player_Health>();
    soldier->addComponent<game::PlayerInventory>();
    return soldier;
  }

  // A zombie from its template, standing on the ground at x and in play.
  eng::Object* spawn(const std::string& templ, float x) {
    eng::Object* z = eng::Templates::instantiate(templ);
    z->transform().setPosition(eng::Vec3(x, content::zombies::spawnHeight(), 0));
    return z;
  }

  static game::NoSelfCol* bodyOf(eng::Object* zombie) { return zombie->getComponentInChildren<game::NoSelfCol>(); }
  // A limb of the physics skeleton by name (it may hang outside the zombie after a flip).
  static eng::Object* limb(eng::Object* zombie, const std::string& name) {
    eng::Transform* root = bodyOf(zombie)->Physics_Parent.get();
    for (game::CopyAnim* c : root->object()->getComponentsInChildren<game::CopyAnim>(true))
      if (c->object()->name == name) return c->object();
    return nullptr;
  }
  static game::Hitpoint* hit(eng::Object* zombie, const std::string& name) {
    eng::Object* o = limb(zombie, name);
    return o ? o->getComponent<game::Hitpoint>() : nullptr;
  }

  void run(double seconds) { engine.runUntil(engine.time().time + seconds); }
  void frames(int n) { engine.runFrames(n); }
};

}  // namespace ztest
