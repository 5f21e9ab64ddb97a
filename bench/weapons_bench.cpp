// The cost of a round: a rifle firing through three zombie limbs (ray with penetration, damage,
// blood bursts, wounds, tracers, a casing, the muzzle blast), a pump-action's twelve rays, and whole
// frames of automatic fire. Counters show what a round makes once the pools are warm: scene objects
// (none: every effect comes from a pool and goes back to it) and heap allocations (the weapon and
// its effects make none of their own; what the counter shows comes from inside the engine: the
// ray's sort of its hits, and the lists an activation or a particle system's play gathers).
//
// BM_BareRoundThroughThreeLimbs is the baseline of the round: a bare Box2D world of the same three
// limbs and the street, one ray cast gathering the limbs it crosses, nearest first, and their
// health taken down. The effects (blood, wounds, tracer, casing, blast, sounds) have no bare
// counterpart worth the name: a lean program would draw them the same way, so the difference of
// the two lines is what the round's effects and the engine's bookkeeping cost together.
//
//   weapons_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "content/soldier/soldier_content.h"
#include "content/weapons/weapon_content.h"
#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "game/core/Roster.h"
#include "game/player/PlayerInput.h"
#include "game/weapons/PlayerShoot.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/Zombie_Health.h"

std::atomic<long> g_allocations{0};

namespace {

// A street with the soldier, the effect pools, a weapon held level at shoulder height and three
// zombie limbs in its line of fire.
struct Range {
  eng::Engine engine;
  game::PlayerShoot* weapon = nullptr;

  explicit Range(const char* weaponName) {
    eng::log::setEcho(false);
    eng::Prefs::reset();
    game::registerLayers(engine);
    content::zombies::registerTemplates();
    content::soldier::registerTemplates();
    eng::BuildScope batch;
    eng::Object* ground = eng::Object::create("Ground");
    ground->setTag(game::Tags::Platform);
    ground->setLayer(game::Layers::Ground);
    ground->transform().setPosition(eng::Vec3(0, -0.5f, 0));
    ground->addComponent<eng::BoxCollider2D>(eng::Vec2(400, 1));
    content::soldier::SoldierOptions options;
    options.withHud = false;
    eng::Object* soldier = content::soldier::buildSoldier(eng::Vec3(0, 0, 0), options);
    soldier->getComponent<game::PlayerInput>()->setEnabled(false);
    content::weapons::buildEffectPools();
    for (float x : {4.0f, 5.0f, 6.0f}) {
      eng::Object* body = eng::Object::create("Target");
      body->transform().setPosition(eng::Vec3(x, 3, 0));
      body->addComponent<game::Zombie_Health>()->baseHealth = 1e12f;
      eng::Object* limb = eng::Object::create("torso", body);
      limb->setTag(game::Tags::Enemy);
      limb->setLayer(game::Layers::Enemy);
      limb->addComponent<eng::BoxCollider2D>(eng::Vec2(0.3f, 0.6f));
      limb->addComponent<game::Hitpoint>();
    }
    eng::Object* w = eng::Templates::instantiate(weaponName);
    w->getComponent<eng::Rigidbody2D>()->setKinematic(true);
    w->transform().setPosition(eng::Vec3(0, 3, 0));
    weapon = w->getComponent<game::PlayerShoot>();
    weapon->FireType = 1;
    weapon->setEnabled(true);
    if (weapon->penetrating_Power < 3) {
      weapon->penetrating_Power = 3;
      weapon->m_Results.assign(3, eng::RaycastHit2D{});
    }
  }
  void frames(int n) { engine.runFrames(n); }
};

// One round as OnShoot fires it, at 10 rounds a second of game time.
void BM_RifleRoundThroughThreeLimbs(benchmark::State& state) {
  Range range("SCAR-L");
  range.frames(1);
  auto fire = [&](int i) {
    range.weapon->Shoot();
    range.weapon->CurrentAmmo = 30;
    range.weapon->SpentCasing();
    if (i % 6 == 5) range.frames(1);
  };
  for (int i = 0; i < 600; ++i) fire(i);  // warm: every pooled copy has been used once
  const size_t objects = range.engine.liveObjectCount();
  const long before = g_allocations.load(std::memory_order_relaxed);
  long rounds = 0;
  for (auto _ : state) fire(static_cast<int>(rounds++));
  state.counters["objects_made_per_round"] =
      static_cast<double>(range.engine.liveObjectCount() - objects) / static_cast<double>(rounds);
  state.counters["allocations_per_round"] =
      static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before) / static_cast<double>(rounds);
}
BENCHMARK(BM_RifleRoundThroughThreeLimbs);

void BM_BareRoundThroughThreeLimbs(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  gd.position.Set(0, -0.5f);
  b2PolygonShape street;
  street.SetAsBox(200, 0.5f);
  world.CreateBody(&gd)->CreateFixture(&street, 0);
  float health[3] = {1e12f, 1e12f, 1e12f};
  for (int i = 0; i < 3; ++i) {
    b2BodyDef bd;
    bd.position.Set(4.0f + static_cast<float>(i), 3);
    bd.userData.pointer = static_cast<uintptr_t>(i + 1);
    b2PolygonShape limb;
    limb.SetAsBox(0.15f, 0.3f);
    world.CreateBody(&bd)->CreateFixture(&limb, 0);
  }
  struct Hits : b2RayCastCallback {
    std::pair<float, int> hit[8];
    int n = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float t) override {
      const auto id = static_cast<int>(f->GetBody()->GetUserData().pointer);
      if (id > 0 && n < 8) hit[n++] = {t, id - 1};
      return 1.0f;
    }
  } hits;
  for (auto _ : state) {
    hits.n = 0;
    world.RayCast(&hits, b2Vec2(0, 3), b2Vec2(100, 3));
    std::sort(hits.hit, hits.hit + hits.n);
    for (int i = 0; i < std::min(hits.n, 3); ++i) health[hits.hit[i].second] -= 20;
    benchmark::DoNotOptimize(health);
  }
}
BENCHMARK(BM_BareRoundThroughThreeLimbs);

// A pump-action shot: one round, twelve rays.
void BM_PumpActionShot(benchmark::State& state) {
  Range range("M870");
  range.frames(1);
  auto fire = [&](int i) {
    range.weapon->Shoot();
    for (int r = 0; r < game::PlayerShoot::kPumpExtraRays; ++r) range.weapon->Shoot_PumpandBolt_Action();
    range.weapon->SpentCasing();
    if (i % 2 == 1) range.frames(1);
  };
  for (int i = 0; i < 200; ++i) fire(i);
  const size_t objects = range.engine.liveObjectCount();
  long shots = 0;
  for (auto _ : state) fire(static_cast<int>(shots++));
  state.counters["objects_made_per_shot"] =
      static_cast<double>(range.engine.liveObjectCount() - objects) / static_cast<double>(shots);
}
BENCHMARK(BM_PumpActionShot);

// Whole frames with the trigger held: the weapon's frame, its rounds and the effects' lives.
void BM_FrameOfAutomaticFire(benchmark::State& state) {
  Range range("M249");
  range.frames(1);
  auto frame = [&] {
    range.weapon->OnShoot();
    range.weapon->CurrentAmmo = 100;
    range.frames(1);
  };
  for (int i = 0; i < 300; ++i) frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_FrameOfAutomaticFire);

}  // namespace

BENCHMARK_MAIN();

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
