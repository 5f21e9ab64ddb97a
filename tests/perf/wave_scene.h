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
// Three stages:
//  - Street: flat ground, a light, the wave manager and a stand-in soldier (a kinematic box with his
//    health and inventory) whose shot is what a weapon does: a ray from the muzzle through up to
//    `penetration` limbs, each one hit calling Hitpoint.Damage. Small and steady: the CI forms.
//  - WaveLevel: the game's own wave level scene (scenery, interface, effect pools, the wave
//    manager) with the real soldier, his weapon in hand, the aim stick held past its ring so he
//    fires at the weapon's rate through PlayerShoot and its pooled effects. The wave manager's own
//    spawner is stopped and the street is filled as above. He holds his ground (his body is made
//    kinematic, so the crowd cannot push him through the level exit), takes the touches without
//    dying, and finds a full magazine holder whenever it runs low. Its street is 64 m long: a row
//    longer than that is packed closer, into a heap.
//  - LongRoad: the same, on the wave level's parts (scenery, ground, camera rig, interface, wave
//    manager, item database, effect pools) laid along a road long enough for 200 zombies in a row.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/scenery.h"
#include "content/weapons/weapon_content.h"
#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Level.h"
#include "game/ui/Level_Entry.h"
#include "game/ui/Player_Relink.h"
#include "game/ui/UI_Manager.h"
#include "game/player/Player_Health.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/PlayerShoot.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/NoSelfCol.h"
#include "game/zombies/ObjectPooler.h"

namespace perf {

enum class Stage { Street, WaveLevel, LongRoad };

struct WaveConfig {
  Stage stage = Stage::Street;
  std::string weapon = "SCAR-L";  // WaveLevel: in the soldier's hand
  int zombies = 10;             // in play at once
  float shotsPerSecond = 10;    // the soldier's rate of fire; 0 holds fire (WaveLevel: the weapon's fireRate)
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
  // Opens the renderer offscreen at this size first, as the game does (0: nothing is drawn).
  int screenWidth = 0, screenHeight = 0;
  uint32_t seed = 7;
};

class WaveScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit WaveScene(const WaveConfig& cfg) : cfg_(cfg) {
    eng::Prefs::reset();
    engine.random().setSeed(cfg.seed);
    rng_.setSeed(cfg.seed + 1);
    world = &engine.subsystem<eng::PhysicsWorld>();
    if (cfg.screenWidth > 0 && cfg.screenHeight > 0) openRenderer();
    if (cfg.stage != Stage::Street) {
      buildWaveLevel();
    } else {
      game::registerLayers(engine);
      content::zombies::registerTemplates();
      buildStage();
      buildSoldier();
      buildManager();
    }
    if (!cfg.waves) buildRow();
  }

  ~WaveScene() {
    if (painter_) painter_->release();
  }

  WaveScene(const WaveScene&) = delete;
  WaveScene& operator=(const WaveScene&) = delete;

  // One frame at 60 frames a second: the soldier's trigger, then the engine's frame.
  void frame() {
    keepSoldierStanding();
    if (cfg_.stage != Stage::Street) {
      keepMagazines();
    } else {
      fire();
    }
    engine.frame(kFrame);
    if (cfg_.stage != Stage::Street) countRounds();
    refill();
  }

  // The soldier's move stick held at `dir` (-1 left .. 1 right; 0 lets go): the camera follows.
  void walk(float dir) { input_->overrideAxis("Horizontal", dir); }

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
  // WaveLevel: the weapon in the soldier's hand.
  game::PlayerShoot* weapon() const { return weapon_.get(); }
  // WaveLevel: the frames so far in which the weapon began a reload.
  int64_t reloads() const { return reloads_; }
  int64_t hits() const { return hits_; }
  const WaveConfig& config() const { return cfg_; }
  // The renderer opened (screenWidth, screenHeight).
  bool drawing() const { return drawing_; }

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
    // The level's street ends at its right wall: a row longer than the street is packed closer.
    spacing_ = cfg_.spacing;
    if (eng::Object* wall = engine.findByName("Wall_Right")) {
      const float room = wall->transform().position().x - 1.0f - (soldierX_ + cfg_.firstX);
      if (cfg_.zombies > 1 && room > 0) spacing_ = std::min(spacing_, room / static_cast<float>(cfg_.zombies - 1));
    }
    const auto kinds = cfg_.templates.empty() ? content::zombies::ordinaryTemplates() : cfg_.templates;
    std::vector<std::string> ragdolls;
    for (const std::string& k : kinds)
      if (k != content::zombies::kPatrol) ragdolls.push_back(k);
    const int spares = cfg_.spares < 0 ? std::max(cfg_.zombies, 8) : cfg_.spares;
    for (int i = 0; i < cfg_.zombies + spares; ++i) {
      eng::Object* z = eng::Templates::instantiate(ragdolls[static_cast<size_t>(i) % ragdolls.size()]);
      z->setActive(false);
      if (i < cfg_.zombies) {
        enter(z, rowX(i));
      } else {
        spares_.push_back(z);
      }
    }
    backX_ = rowX(std::max(cfg_.zombies - 1, 0));
  }

  // Where the i-th zombie of the row stands.
  float rowX(int i) const { return soldierX_ + cfg_.firstX + spacing_ * static_cast<float>(i); }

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
      float back = rowX(0);
      if (const game::EnemyManager* em = manager_.get())
        for (const auto& r : em->enemies)
          if (const eng::Object* z = r.get())
            if (auto* nsc = z->getComponentInChildren<game::NoSelfCol>())
              if (eng::Transform* root = nsc->Physics_Parent.get()) back = std::max(back, root->position().x);
      enter(spares_[nextSpare_++], std::min(std::max(back + spacing_, soldierX_ + (backX_ - soldierX_) * 0.5f), backX_));
    }
  }

  // The renderer offscreen and the interface drawn over the world, as the game's window has them.
  void openRenderer() {
    eng::Renderer& renderer = eng::Renderer::of(engine);
    drawing_ = renderer.open(nullptr, cfg_.screenWidth, cfg_.screenHeight);
    if (!drawing_) return;
    eng::UiSystem& ui = engine.subsystem<eng::UiSystem>();
    painter_ = std::make_shared<eng::UiPainter>([&renderer](const std::string& p) { return renderer.sprite(p); });
    renderer.addOverlay(100, [painter = painter_, &ui](SDL_Renderer* r) { painter->draw(ui, r); });
  }

  void buildWaveLevel() {
    input_ = &engine.subsystem<eng::Input>();
    engine.subsystem<eng::UiSystem>();
    input_->setScreenSize(cfg_.screenWidth > 0 ? cfg_.screenWidth : 1920, cfg_.screenHeight > 0 ? cfg_.screenHeight : 1080);
    input_->useDefaultBindings();
    content::registerContent(engine);
    eng::Prefs::SetInt(game::PrefKeys::Control_Scheme, 0);  // the sticks: the aim stick fires
    if (cfg_.stage == Stage::LongRoad) {
      engine.scenes().add(kLongRoad, [] { buildLongRoad(); });
      engine.scenes().loadNow(kLongRoad);
    } else {
      engine.scenes().loadNow(content::scenes::kWaveLevel);
    }
    engine.runFrames(120);
    soldier = eng::findWithTag(game::Tags::Player);
    if (!soldier) return;
    health_ = soldier->getComponent<game::Player_Health>();
    inventory_ = soldier->getComponent<game::PlayerInventory>();
    if (auto* slots = soldier->getComponent<game::PickupManager>()) {
      slots->ChooseWeapon(eng::Templates::instantiate(cfg_.weapon));
      engine.runFrames(90);
      if (eng::Object* w = slots->currentWeapon.get()) weapon_ = w->getComponent<game::PlayerShoot>();
    }
    if (auto* body = soldier->getComponent<eng::Rigidbody2D>()) body->setKinematic(true);
    soldierX_ = soldier->transform().position().x;
    if (eng::Object* m = eng::findWithTag(game::Tags::Enemy_Manager)) {
      manager_ = m->getComponent<game::EnemyManager>();
      if (game::EnemyManager* em = manager_.get()) {
        em->cancelInvoke("Spawn");  // the street is filled here
        em->Allowed_enemy_num = 1 << 20;
      }
    }
    pool_ = game::ObjectPooler::SharedInstance;
    if (game::PlayerShoot* w = weapon_.get()) {
      if (cfg_.shotsPerSecond > 0) w->fireRate = cfg_.shotsPerSecond;
      lastAmmo_ = w->CurrentAmmo;
    }
    if (cfg_.shotsPerSecond > 0) {
      input_->overrideAxis("Horizontal_Aim", 1);
      input_->overrideAxis("Vertical_Aim", 0);
    }
  }

  static constexpr const char* kLongRoad = "Wave_Level_Long_Road";
  static constexpr float kRoadEnd = 400;

  // The wave level's parts, as its builder puts them together, along a road of 420 m.
  static void buildLongRoad() {
    using namespace content::scenes;
    registerSceneTemplates();
    const Span span{-20, kRoadEnd, -9};
    buildKeptSoldier(eng::Vec3(span.start, 0, 0));
    eng::Object::create("Player_Relink")->addComponent<game::Player_Relink>();
    eng::Object* cam = buildCameraRig(span);
    auto* entry = eng::Object::create("Level_Entry")->addComponent<game::Level_Entry>();
    entry->duringWave = true;
    entry->homeCanvas = game::UI_Manager::Controls;
    buildSpawnPoint(eng::Vec3(span.start, 0, 0));
    eng::Light2D* light = buildGlobalLight(eng::Color(1, 1, 1), 0.92f);
    buildBackdrop(span, SkyKind::Night);
    buildGround(span);
    for (float x = -5.5f; x < span.right; x += 12.5f) streetLamp(x, static_cast<int>(x) % 2 != 0);
    content::zombies::WaveManagerSettings waves;
    waves.spawnPoints = {{30.0f, content::zombies::spawnHeight(), 0}};
    waves.amountToPool = 5;
    waves.allowedEnemies = 30;
    waves.allowedCorpses = 12;
    waves.spawnTime = 1.4f;
    waves.globalLight = light;
    eng::Object* manager = content::zombies::buildWaveManager(waves);
    manager->addComponent<game::Level>();
    buildItemDatabase();
    content::weapons::buildEffectPools();
    eng::Object* ui = buildInterfaceRoot(false, cam);
    buildWaveReadouts(ui);
    content::zombies::buildDeathScreen();
    buildFadeOverlay(nullptr);
  }

  // A spent holder is filled again, as a trip to the base would (the copies it makes are the game's
  // own per-reload kind, counted apart by the benchmark).
  void keepMagazines() {
    if (game::PlayerInventory* inv = inventory_.get()) {
      inv->CurrentPrimaryMags = inv->MaxMags;
      inv->CurrentSecondaryMags = inv->MaxMags;
    }
    if (game::Magazine_Holder* holder = game::Magazine_Holder::SharedInstance.get())
      if (holder->PM.size() < 2 || holder->SM.size() < 2) holder->Refill_MagHolder();
  }

  void countRounds() {
    game::PlayerShoot* w = weapon_.get();
    if (!w) return;
    if (w->CurrentAmmo < lastAmmo_) shots_ += lastAmmo_ - w->CurrentAmmo;
    if (w->isReloading && !wasReloading_) ++reloads_;
    wasReloading_ = w->isReloading;
    lastAmmo_ = w->CurrentAmmo;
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
  eng::Ref<game::PlayerInventory> inventory_;
  eng::Ref<game::PlayerShoot> weapon_;
  eng::Input* input_ = nullptr;
  float soldierX_ = 0;
  float spacing_ = 1;
  int lastAmmo_ = 0;
  bool wasReloading_ = false;
  int64_t reloads_ = 0;
  bool drawing_ = false;
  std::shared_ptr<eng::UiPainter> painter_;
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
