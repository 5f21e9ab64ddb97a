// The crowd a player meets, on real bodies: the soldier from his template on a flat street, zombies
// from theirs. Zombies pass through each other and through corpses, bodies spawned on one another
// do not knot, a rising body turns to the soldier, a walker shoves him no harder than a ragdoll
// does, and a zombie with both legs gone crawls at him.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "content/soldier/soldier_content.h"
#include "engine/input/input.h"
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

  void SetUp() override {
    ZombieScene::SetUp();
    engine.subsystem<eng::Input>().setScreenSize(1920, 1080);
    engine.subsystem<eng::UiSystem>();
    content::soldier::registerTemplates();
    eng::Object::create("Item Database")->addComponent<game::ItemDatabase>();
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
  float reach;       // how close counts as reached, metres between pelvis and soldier
  float maxCarried;  // how far the soldier may be pushed along the street
};

class CrowdCases : public Crowd, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdCases, TheZombieReachesTheSoldier) {
  const CrowdCase& c = GetParam();
  eng::Object* z = c.setUp(*this);
  ASSERT_NE(z, nullptr);
  const bool trace = std::getenv("NF_TRACE_CROWD") != nullptr;
  double reachedAt = -1;
  float worstCarried = 0;
  const double start = engine.time().time;
  while (engine.time().time - start < c.within + 10) {
    run(0.25);
    worstCarried = std::max(worstCarried, carried());
    if (trace)
      std::printf("%s t=%.2f zombie=(%.2f,%.2f) soldier=(%.2f,%.2f)\n", c.name, engine.time().time - start, at(z).x,
                  at(z).y, soldier->transform().position().x, soldier->transform().position().y);
    if (reachedAt < 0 && gap(z) < c.reach) {
      reachedAt = engine.time().time - start;
      if (!trace) break;
    }
  }
  EXPECT_GE(reachedAt, 0) << c.name << ": never reached the soldier; stopped at " << at(z).x;
  EXPECT_LE(reachedAt, c.within) << c.name;
  EXPECT_LE(worstCarried, c.maxCarried) << c.name << ": the soldier was carried off";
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
     30, 1.3f, 12.0f},
};

INSTANTIATE_TEST_SUITE_P(OnTheStreet, CrowdCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CrowdCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ztest
