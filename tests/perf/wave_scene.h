#pragma once
// The wave level as the frame benchmark and its CI short forms play it: flat ground, the night's
// light, the wave manager with its pools, and the soldier at x = 0 firing without pause at the
// zombies that walk at him. Two ways to fill the street:
//  - a row: `zombies` ragdolls from the zombie templates, spawned at once in a row. Zombies that stay
//    down are counted by the wave manager like any kill, and a fresh body from the spare pool
//    (built up front, as the wave manager builds its pool) joins at the back of the row, so the
//    number in play holds;
//  - waves: the wave manager's own pool and spawner, `waveSize` bodies a wave, at most `zombies` at
//    once; nextWave() starts the next wave as the after-wave screen's button does.
//
// Until the soldier's own weapon is in, his shot is what the weapon does: a ray from the muzzle
// through up to `penetration` limbs, each one hit calling Hitpoint.Damage.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <cstdint>
#include <string>
#include <vector>

#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/player/Player_Health.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/NoSelfCol.h"
#include "game/zombies/ObjectPooler.h"

namespace perf {

struct WaveConfig {
  int zombies = 10;             // in play at once
  float shotsPerSecond = 10;    // the soldier's rate of fire; 0 holds fire
  float damage = 20;            // per limb hit
  float hitForce = 250;
  int penetration = 2;          // limbs one round passes through
  float spreadDegrees = 4;      // the muzzle's random spread either side
  float firstX = 3.0f;          // the nearest zombie of the row
  float spacing = 0.9f;         // between zombies of the row
  int spares = -1;              // bodies built up front for the fallen; < 0: as many as in play
  bool waves = false;           // the wave manager spawns (see above) instead of a row
  int waveSize = 4;             // bodies in every wave (waves)
  float spawnTime = 1.0f;       // seconds between spawns (waves)
  std::vector<std::string> templates;  // the wave's templates, specials included; empty: the game's
  uint32_t seed = 7;
};

class WaveScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit WaveScene(const WaveConfig& cfg) : cfg_(cfg) {
    eng::Prefs::reset();
    engine.random().setSeed(cfg.seed);
    rng_.setSeed(cfg.seed + 1);
    game::registerLayers(engine);
    content::zombies::registerTemplates();
    world = &engine.subsystem<eng::PhysicsWorld>();
    buildStage();
    buildSoldier();
    buildManager();
    if (!cfg.waves) buildRow();
  }

  WaveScene(const WaveScene&) = delete;
  WaveScene& operator=(const WaveScene&) = delete;

  // One frame at 60 frames a second: the soldier's trigger, then the engine's frame.
  void frame() {
    keepSoldierStanding();
    fire();
    engine.frame(kFrame);
    refill();
  }

  // Zombies in play (walking, or down but able to rise).
  int inPlay() const {
    const game::EnemyManager* em = manager_.get();
    return em ? static_cast<int>(em->enemies.size()) : 0;
  }
  int kills() const {
    const game::EnemyManager* em = manager_.get();
    return em ? em->num_Total_Kills : 0;
  }
  int sparesLeft() const { return static_cast<int>(spares_.size() - nextSpare_); }
  int wave() const {
    const game::EnemyManager* em = manager_.get();
    return em ? em->Wave_number : 0;
  }
  // Waves: every body of this wave is killed (the after-wave screen would show).
  bool waveOver() const {
    const game::ObjectPooler* p = pool_.get();
    return p && p->pooledCount() == 0;
  }
  // Waves: the next wave, as the after-wave screen's button starts it, of the same size as this one
  // (the game adds a body a wave; equal waves make two wave starts comparable).
  void nextWave() {
    forgetThePast();
    if (game::ObjectPooler* p = pool_.get()) p->amountToPool = cfg_.waveSize;
    if (game::EnemyManager* em = manager_.get()) em->Reset_Wave();
  }
  int64_t shots() const { return shots_; }
  int64_t hits() const { return hits_; }
  const WaveConfig& config() const { return cfg_; }

  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
  eng::Object* soldier = nullptr;

 private:
  void buildStage() {
    eng::Object* ground = eng::Object::create("Ground");
    ground->setTag("Platform");
    ground->transform().setPosition(eng::Vec3(0, -0.5f, 0));
    ground->addComponent<eng::BoxCollider2D>(eng::Vec2(2000, 1))->setFriction(1.0f);
    eng::Object* l = eng::Object::create("Global Light");
    light_ = l->addComponent<eng::Light2D>();
    light_->type = eng::Light2D::Type::Global;
  }

  void buildSoldier() {
    eng::BuildScope batch;
    soldier = eng::Object::create("Soldier");
    soldier->setTag("Player");
    soldier->transform().setPosition(eng::Vec3(0, content::zombies::spawnHeight(), 0));
    soldier->setLayer(game::Layers::Player);
    soldier->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
    soldier->addComponent<eng::BoxCollider2D>(eng::Vec2(0.5f, 1.8f));
    health_ = soldier->addComponent<game::Player_Health>();
    soldier->addComponent<game::PlayerInventory>();
  }

  void buildManager() {
    content::zombies::WaveManagerSettings s;
    if (cfg_.waves) {
      s.amountToPool = cfg_.waveSize;
      s.allowedEnemies = cfg_.zombies;
      s.spawnTime = cfg_.spawnTime;
    } else {
      s.amountToPool = 0;          // the row below is this wave's pool
      s.allowedEnemies = 1 << 20;  // the row is spawned at once, not one at a time
      s.spawnTime = 1.0e6f;
    }
    s.allowedCorpses = 12;
    s.templates = cfg_.templates;
    s.specials = cfg_.templates;
    s.globalLight = light_;
    s.spawnPoints = {eng::Vec3(cfg_.firstX, content::zombies::spawnHeight(), 0)};
    eng::Object* m = content::zombies::buildWaveManager(s);
    manager_ = m->getComponent<game::EnemyManager>();
    pool_ = m->getComponent<game::ObjectPooler>();
  }

  void buildRow() {
    const auto kinds = cfg_.templates.empty() ? content::zombies::ordinaryTemplates() : cfg_.templates;
    std::vector<std::string> ragdolls;
    for (const std::string& k : kinds)
      if (k != content::zombies::kPatrol) ragdolls.push_back(k);
    const int spares = cfg_.spares < 0 ? std::max(cfg_.zombies, 8) : cfg_.spares;
    for (int i = 0; i < cfg_.zombies + spares; ++i) {
      eng::Object* z = eng::Templates::instantiate(ragdolls[static_cast<size_t>(i) % ragdolls.size()]);
      z->setActive(false);
      if (i < cfg_.zombies) {
        enter(z, cfg_.firstX + cfg_.spacing * static_cast<float>(i));
      } else {
        spares_.push_back(z);
      }
    }
    backX_ = cfg_.firstX + cfg_.spacing * static_cast<float>(cfg_.zombies);
  }

  // A body takes its place in the row and joins the wave.
  void enter(eng::Object* z, float x) {
    z->transform().setPosition(eng::Vec3(x, content::zombies::spawnHeight(), 0));
    z->setActive(true);
    if (game::EnemyManager* em = manager_.get()) em->enemies.emplace_back(z);
    if (game::ObjectPooler* p = pool_.get()) p->pooledObjects.emplace_back(z);
  }

  // The fallen are replaced at the back of the row, beyond the last walker.
  void refill() {
    if (cfg_.waves) return;
    while (inPlay() < cfg_.zombies && nextSpare_ < spares_.size()) {
      float back = cfg_.firstX;
      if (const game::EnemyManager* em = manager_.get())
        for (const auto& r : em->enemies)
          if (const eng::Object* z = r.get())
            if (auto* nsc = z->getComponentInChildren<game::NoSelfCol>())
              if (eng::Transform* root = nsc->Physics_Parent.get()) back = std::max(back, root->position().x);
      enter(spares_[nextSpare_++], std::max(back + cfg_.spacing, backX_ * 0.5f));
    }
  }

  // The stand-in soldier takes the touches without dying: the benchmark is the wave, not a death.
  void keepSoldierStanding() {
    if (game::Player_Health* h = health_.get()) h->currentHealth = h->baseHealth;
  }

  void fire() {
    if (cfg_.shotsPerSecond <= 0) return;
    shotClock_ += kFrame * cfg_.shotsPerSecond;
    while (shotClock_ >= 1) {
      shotClock_ -= 1;
      shoot();
    }
  }

  // The soldier aims at the chest of the nearest zombie still on its feet (or the nearest body at
  // all); what the round meets on the way, corpses included, takes the hit.
  eng::Vec2 aimPoint(eng::Vec2 muzzle) {
    eng::Vec2 best = muzzle + eng::Vec2(10, 0);
    float bestD = 1e9f;
    bool bestAlive = false;
    const game::EnemyManager* em = manager_.get();
    if (!em) return best;
    // Forget the bodies of past waves (their references would keep a little of each alive).
    if (bodies_.size() > em->enemies.size() + 8) forgetThePast();
    for (const auto& r : em->enemies) {
      eng::Object* z = r.get();
      if (!z || !z->activeInHierarchy()) continue;
      auto it = bodies_.find(z);
      if (it == bodies_.end() || !it->second.zombie.get()) it = bodies_.insert_or_assign(z, targetOf(z)).first;
      game::NoSelfCol* body = it->second.body.get();
      eng::Transform* torso = it->second.torso.get();
      if (!torso) torso = body ? body->Physics_Parent.get() : &z->transform();
      if (!torso) continue;
      const bool alive = body && !body->dead;
      const eng::Vec2 chest(torso->position());
      const float d = std::fabs(chest.x - muzzle.x);
      if ((alive && !bestAlive) || (alive == bestAlive && d < bestD)) {
        best = chest;
        bestD = d;
        bestAlive = alive;
      }
    }
    return best;
  }

  void shoot() {
    ++shots_;
    const eng::Vec2 muzzle(0.45f, 1.3f);  // chest high, as the rifle is held
    const eng::Vec2 to = aimPoint(muzzle) - muzzle;
    const float a = std::atan2(to.y, to.x) + rng_.range(-cfg_.spreadDegrees, cfg_.spreadDegrees) * eng::kDeg2Rad;
    const eng::Vec2 dir(std::cos(a), std::sin(a));
    const eng::LayerMask mask = eng::layerBit(content::zombies::kZombieLayer);
    const int n = world->raycast(muzzle, dir, 60.0f, mask, std::span<eng::RaycastHit2D>(hitBuf_));
    int passed = 0;
    for (int i = 0; i < n && passed < cfg_.penetration; ++i) {
      eng::Object* o = hitBuf_[static_cast<size_t>(i)].object;
      if (!o || !o->compareTag("Enemy")) continue;
      if (auto* hp = o->getComponent<game::Hitpoint>()) {
        hp->Damage(cfg_.damage, cfg_.hitForce);
        ++hits_;
        ++passed;
      }
    }
  }

  void forgetThePast() { std::erase_if(bodies_, [](const auto& kv) { return !kv.second.zombie; }); }

  struct Target {
    eng::Ref<eng::Object> zombie;
    eng::Ref<game::NoSelfCol> body;
    eng::Ref<eng::Transform> torso;
  };
  static Target targetOf(eng::Object* z) {
    Target t{eng::Ref<eng::Object>(z), eng::Ref<game::NoSelfCol>(z->getComponentInChildren<game::NoSelfCol>()), {}};
    if (game::NoSelfCol* body = t.body.get())
      if (eng::Transform* root = body->Physics_Parent.get())
        if (eng::Transform* torso = root->find("torso")) t.torso = torso;
    return t;
  }

  WaveConfig cfg_;
  eng::Random rng_;
  eng::Light2D* light_ = nullptr;
  eng::Ref<game::Player_Health> health_;
  eng::Ref<game::EnemyManager> manager_;
  eng::Ref<game::ObjectPooler> pool_;
  std::vector<eng::Object*> spares_;
  size_t nextSpare_ = 0;
  float backX_ = 0;
  double shotClock_ = 0;
  int64_t shots_ = 0, hits_ = 0;
  std::array<eng::RaycastHit2D, 32> hitBuf_{};
  std::unordered_map<const eng::Object*, Target> bodies_;
};

}  // namespace perf
