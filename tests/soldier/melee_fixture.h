#pragma once
// The soldier's scene with zombies to strike: the wave manager (its Dollars_Handler pays the
// hits; its spawning held back), the effect pools, the grenade pool, and helpers to put ragdolls
// and walkers in front of him and to read their health.
#include "content/zombies/zombie_content.h"
#include "engine/physics/collider.h"
#include "game/economy/Dollars_Handler.h"
#include "game/zombies/CopyAnim.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/NoSelfCol.h"
#include "game/zombies/Zombie_Health.h"
#include "soldier_fixture.h"

namespace soldiertest {

class MeleeScene : public SoldierScene {
 protected:
  game::Dollars_Handler* dollars = nullptr;

  void SetUp() override {
    SoldierScene::SetUp();
    content::zombies::registerTemplates();
    content::zombies::WaveManagerSettings s;
    s.spawnTime = 1000;
    dollars = content::zombies::buildWaveManager(s)->getComponent<game::Dollars_Handler>();
    content::weapons::buildEffectPools();
  }

  // A zombie from its template standing at x (a ragdoll, or the walker kPatrol).
  eng::Object* zombie(const std::string& templ, float x) {
    eng::Object* z = eng::Templates::instantiate(templ);
    z->transform().setPosition(eng::Vec3(x, content::zombies::spawnHeight(), 0));
    return z;
  }
  static game::NoSelfCol* ragdoll(eng::Object* z) { return z->getComponentInChildren<game::NoSelfCol>(); }
  static game::Zombie_Health* walker(eng::Object* z) { return z->getComponent<game::Zombie_Health>(); }
  // A limb by name (a ragdoll's hang from its physics root, which may leave the zombie's tree).
  static game::Hitpoint* limb(eng::Object* z, const std::string& name) {
    eng::Object* root = z;
    if (game::NoSelfCol* body = ragdoll(z))
      if (eng::Transform* p = body->Physics_Parent.get()) root = p->object();
    for (game::Hitpoint* h : root->getComponentsInChildren<game::Hitpoint>(true))
      if (h->object()->name == name) return h;
    return nullptr;
  }
  static float health(eng::Object* z) {
    if (game::NoSelfCol* body = ragdoll(z)) return body->Health;
    if (game::Zombie_Health* w = walker(z)) return w->currentHealth;
    return 0;
  }
  // A contact of `collider` with a limb as the physics would report it.
  static eng::Collision touching(game::Hitpoint* limb, std::vector<eng::Vec2> points) {
    eng::Collision c;
    c.object = limb->object();
    c.collider = limb->getComponent<eng::Collider>();
    c.contacts = std::move(points);
    return c;
  }
};

}  // namespace soldiertest
