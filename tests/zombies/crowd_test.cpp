// The crowd a player meets, on real bodies: the soldier from his template on a flat street, zombies
// from theirs. Zombies pass through each other and through corpses, bodies spawned on one another
// do not knot, a rising body turns to the soldier, a walker shoves him no harder than a ragdoll
// does, and a zombie with both legs gone crawls at him.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "content/soldier/soldier_content.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/ZombiePatrol.h"
#include "game/zombies/Zombie_Health.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using namespace content::zombies;

class Crowd : public ZombieScene {
 public:
  using ZombieScene::frames;
  using ZombieScene::run;
  game::EnemyManager* em = nullptr;
  float soldierStartX = 0;

  eng::Renderer* renderer = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    engine.subsystem<eng::Input>().setScreenSize(1920, 1080);
    engine.subsystem<eng::UiSystem>();
    content::soldier::registerTemplates();
    eng::Object::create("Item Database")->addComponent<game::ItemDatabase>();
  }
  void TearDown() override {
    if (renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A picture of the street from x0 to x0 + 12 (build/screenshots/zombies/NAME): the camera and a
  // plain backdrop are made on the first one.
  void snap(const std::string& name, float x0) {
    if (!renderer) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
      renderer = &eng::Renderer::of(engine);
      if (!renderer->open(nullptr, 960, 540)) {
        renderer = nullptr;
        return;
      }
      eng::Object* cam = eng::Object::create("Main Camera");
      cam->setTag("MainCamera");
      cam->addComponent<eng::Camera>()->orthographicSize = 3.4f;
      for (float x = -20; x <= 30; x += 4) {
        eng::Object* g = eng::Object::create("Ground_Tile");
        g->transform().setPosition(eng::Vec3(x, -1.385f, 0));
        auto* sr = g->addComponent<eng::SpriteRenderer>();
        sr->sprite = "scenery/ground_tile";
        sr->sortingOrder = -10;
      }
    }
    if (eng::Object* cam = eng::findWithTag("MainCamera")) cam->transform().setPosition(eng::Vec3(x0 + 6, 2.6f, -10));
    const auto dir = std::filesystem::path(NF_BINARY_DIR) / "screenshots" / "zombies";
    std::filesystem::create_directories(dir);
    frames(1);
    EXPECT_TRUE(renderer->screenshot((dir / name).string())) << name;
  }

  // The real soldier, standing (no walk input), who can take whatever the test throws at him.
  void addRealSoldier(float x, float feetY = 0) {
    soldier = content::soldier::buildSoldier(eng::Vec3(x, feetY, 0));
    auto* h = soldier->getComponent<game::Player_Health>();
    h->baseHealth = h->currentHealth = 1e9f;
    soldierStartX = x;
    WaveManagerSettings s;
    s.spawnTime = 1000;  // the tests put the bodies into play themselves
    s.globalLight = light;
    em = buildWaveManager(s)->getComponent<game::EnemyManager>();
    frames(1);
  }
  eng::Object* enter(const std::string& templ, float x) {
    eng::Object* z = spawn(templ, x);
    em->enemies.emplace_back(z);
    return z;
  }
  // Where a zombie's body is: the pelvis of a ragdoll, the root of a walker.
  static eng::Vec2 at(eng::Object* z) {
    if (game::NoSelfCol* b = bodyOf(z)) return b->Physics_Parent->position2();
    return z->transform().position2();
  }
  float gap(eng::Object* z) const { return std::fabs(at(z).x - soldier->transform().position().x); }
  float carried() const { return std::fabs(soldier->transform().position().x - soldierStartX); }
  using ZombieScene::hit;
  using ZombieScene::addSoldier;
  using ZombieScene::soldier;
  void kill(eng::Object* z, int risesLeft) {
    bodyOf(z)->resurrect_Times = risesLeft;
    hit(z, "torso")->Damage(1000, 0);
  }
};

// Each case sets a scene up and names the zombie that must reach the soldier (or crawl at him).
struct CrowdCase {
  const char* name;
  std::function<eng::Object*(Crowd&)> setUp;
  double within;     // seconds to reach him
  float reach;       // how close counts as reached, metres between the body and the soldier
  float maxCarried;  // how far the soldier may be pushed along the street
  float maxHeight;   // the body's highest (pelvis or walker root): its feet stay on the street
  const char* shot = nullptr;  // a picture at shotAt seconds, framed from x shotX
  double shotAt = 0;
  float shotX = 0;
};

class CrowdCases : public Crowd, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdCases, TheZombieReachesTheSoldier) {
  const CrowdCase& c = GetParam();
  eng::Object* z = c.setUp(*this);
  ASSERT_NE(z, nullptr);
  const bool trace = std::getenv("NF_TRACE_CROWD") != nullptr;
  double reachedAt = -1;
  float worstCarried = 0, highest = 0;
  const double start = engine.time().time;
  while (engine.time().time - start < c.within) {
    run(0.25);
    worstCarried = std::max(worstCarried, carried());
    highest = std::max(highest, at(z).y);
    if (trace)
      std::printf("%s t=%.2f zombie=(%.2f,%.2f) soldier=(%.2f,%.2f)\n", c.name, engine.time().time - start, at(z).x,
                  at(z).y, soldier->transform().position().x, soldier->transform().position().y);
    if (reachedAt < 0 && gap(z) < c.reach) reachedAt = engine.time().time - start;
    if (c.shot && engine.time().time - start >= c.shotAt && engine.time().time - start < c.shotAt + 0.25)
      snap(c.shot, c.shotX);
    // Reached: a few seconds more in his face, for the shove.
    if (reachedAt >= 0 && engine.time().time - start > reachedAt + 4 && !trace) break;
  }
  EXPECT_GE(reachedAt, 0) << c.name << ": did not reach the soldier in " << c.within << " s; it is at " << at(z).x;
  EXPECT_LE(worstCarried, c.maxCarried) << c.name << ": the soldier was carried off";
  EXPECT_LE(highest, c.maxHeight) << c.name << ": its feet left the street";
}

// A heap the soldier stands on: a low block of street.
void raisedHeap(Crowd& t, float x, float height) {
  eng::Object* heap = eng::Object::create("Heap");
  heap->setLayer(game::Layers::Ground);
  heap->transform().setPosition(eng::Vec3(x, height * 0.5f, 0));
  heap->addComponent<eng::BoxCollider2D>(eng::Vec2(1.6f, height));
}

const CrowdCase kCases[] = {
    {"CorpseInTheWay",
     [](Crowd& t) {
       t.addRealSoldier(0);
       eng::Object* corpse = t.enter(kWalkerB, 3);
       t.frames(2);
       t.kill(corpse, 0);
       t.run(4);
       return t.enter(kWalkerA, 7);
     },
     25, 1.3f, 12.0f, 1.3f},
    {"TwoSpawnedTogether",
     [](Crowd& t) {
       t.addRealSoldier(0);
       t.enter(kWalkerA, 8);
       t.run(0.2);
       return t.enter(kWalkerC, 8);
     },
     25, 1.3f, 12.0f, 1.3f, "crowd_two_spawned.png", 3, -1},
    {"WalkerOnTheStreet",
     [](Crowd& t) {
       t.addRealSoldier(0);
       return t.enter(kPatrol, 6);
     },
     15, 1.0f, 1.0f, spawnHeight() + 0.1f},
    {"WalkerBelowASoldierOnAHeap",
     [](Crowd& t) {
       raisedHeap(t, 0, 0.6f);
       t.addRealSoldier(0, 0.6f);
       return t.enter(kPatrol, 6);
     },
     15, 1.3f, 1.0f, spawnHeight() + 0.1f},
    {"RisingInACrowd",
     [](Crowd& t) {
       t.addRealSoldier(-6);
       eng::Object* riser = nullptr;
       for (int i = 0; i < 5; ++i) {
         eng::Object* z = t.enter(i % 2 ? kWalkerA : kWalkerB, 2 + 0.5f * i);
         if (i == 2) riser = z;
       }
       t.run(3);
       t.kill(riser, 1);  // it falls among the others and gets up 3 s later
       return riser;
     },
     30, 1.3f, 12.0f, 1.3f},
    {"RisingWithTheSoldierGoneRound",
     [](Crowd& t) {
       t.addRealSoldier(8);
       eng::Object* riser = t.enter(kWalkerC, 2);
       t.enter(kWalkerA, 2.5f);
       t.run(3);
       t.kill(riser, 1);
       t.run(1);
       // While it lies there he goes round it: it gets up facing where he is now.
       t.soldier->transform().setPosition(eng::Vec3(-4, t.soldier->transform().position().y, 0));
       t.soldierStartX = -4;
       return riser;
     },
     40, 1.3f, 12.0f, 1.3f},
    {"BothThighsCut",
     [](Crowd& t) {
       t.addRealSoldier(0);
       eng::Object* z = t.enter(kWalkerA, 5);
       t.frames(2);
       for (const char* thigh : {"upper_leg_l", "upper_leg_r"}) t.hit(z, thigh)->Damage(80, 0);
       return z;
     },
     // Lying, its hands reach him when its hips are some 1.5 m off.
     45, 1.6f, 12.0f, 0.9f, "crowd_crawler.png", 8, -1},
};

INSTANTIATE_TEST_SUITE_P(OnTheStreet, CrowdCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CrowdCase>& i) { return std::string(i.param.name); });

// A heap of corpses across the street and a crowd behind it: every one walks through the heap to
// the soldier.
TEST_F(Crowd, AHeapOfCorpsesIsWalkedThrough) {
  addRealSoldier(-2);
  std::vector<eng::Object*> heap, crowd;
  for (int i = 0; i < 6; ++i) heap.push_back(enter(i % 2 ? kWalkerB : kWalkerA, 2.5f + 0.3f * i));
  frames(2);
  for (eng::Object* z : heap) kill(z, 0);
  run(4);
  const char* kinds[] = {kWalkerA, kWalkerC, kRunner, kBrute, kArmoured, kPatrol};
  for (int i = 0; i < 6; ++i) {
    crowd.push_back(enter(kinds[i], 9.0f + 0.7f * i));
    run(0.3);
  }
  for (int i = 0; i < 120; ++i) {
    run(0.25);
    if (i == 28) snap("crowd_through_the_heap.png", -3);
    if (std::all_of(crowd.begin(), crowd.end(), [&](eng::Object* z) { return gap(z) < 1.5f; })) break;
  }
  for (eng::Object* z : crowd) EXPECT_LT(gap(z), 1.5f) << z->name << " was held up at " << at(z).x;
}

// Twenty bodies killed mid-stride, head and chest shots by turns: every one lies on the street.
TEST_F(Crowd, CorpsesLieOnTheStreet) {
  addSoldier(-40);
  const char* kinds[] = {kWalkerA, kWalkerB, kWalkerC, kRunner, kBrute};
  std::vector<eng::Object*> bodies;
  for (int i = 0; i < 20; ++i) bodies.push_back(spawn(kinds[i % 5], i * 4.0f));
  frames(1);
  for (eng::Object* z : bodies) bodyOf(z)->resurrect_Times = 0;
  run(3);
  for (size_t i = 0; i < bodies.size(); ++i) {
    run(0.13);  // each at another point of its stride
    hit(bodies[i], i % 2 ? "torso" : "head")->Damage(500, 200);
  }
  run(5);
  for (eng::Object* z : bodies)
    for (game::CopyAnim* c : bodyOf(z)->copyAnims())  // severed pieces too: they lie apart
      EXPECT_LT(c->transform().position().y, 0.7f) << z->name << ": its " << c->object()->name << " is propped up";
}

}  // namespace
}  // namespace ztest
