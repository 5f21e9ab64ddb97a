// Waves: how many bodies each wave makes, how many are in play at once, how many corpses stay, the
// after-wave screen, the darkening night and a game resumed from the stored wave.
#include "engine/ui/canvas.h"
#include "game/arsenal/PlayerInventory.h"
#include "engine/ui/text.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/ObjectPooler.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

// Runs the real wave manager and pool on empty bodies, so that only the counting is under test.
// SetUp makes the tagged labels, the canvas and the soldier first; start() then builds the
// manager, and tests move on by killing bodies or calling Reset_Wave. A stored wave has to be
// written before start().
class Waves : public ZombieScene {
 protected:
  game::EnemyManager* em = nullptr;
  game::ObjectPooler* pool = nullptr;
  eng::Text* zombies = nullptr;
  eng::Text* wave = nullptr;
  eng::Canvas* afterWave = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    // Plain stand-ins: these tests count bodies, they do not fight them.
    eng::Templates::add("Test_Body", [] { return eng::Object::create("Test_Body"); });
    eng::Templates::add("Test_Special", [] { return eng::Object::create("Test_Special"); });
    // The labels and the canvas are never handed to the manager, which has to find them by tag, so
    // the tags must match exactly.
    zombies = label("Zombie_Count_Text_UI");
    wave = label("Wave_Text");
    eng::Object* c = eng::Object::create("AfterWave");
    c->setTag("Canvas_AfterWave");
    afterWave = c->addComponent<eng::Canvas>();
    addSoldier(-5);
  }
  eng::Text* label(const char* tag) {
    eng::Object* o = eng::Object::create(tag);
    o->setTag(tag);
    return o->addComponent<eng::Text>();
  }
  // The default limits of 50 are higher than the number of bodies in play in the tests that leave
  // them out, so neither limit interferes there.
  void start(int amount, int allowed = 50, int corpses = 50) {
    content::zombies::WaveManagerSettings s;
    s.amountToPool = amount;
    s.allowedEnemies = allowed;
    s.allowedCorpses = corpses;
    s.globalLight = light;
    s.templates = {"Test_Body"};
    s.specials = {"Test_Special"};
    eng::Object* m = content::zombies::buildWaveManager(s);
    em = m->getComponent<game::EnemyManager>();
    pool = m->getComponent<game::ObjectPooler>();
    frames(1);
  }
  // Both calls are needed: the first takes the body out of the enemies list, the second makes it a
  // corpse. Tests that kill enemies.front() repeatedly depend on the removal, or they would hit
  // the same body again.
  void kill(eng::Object* z) {
    em->removeEnemy(z);
    em->KillZombie(z);
  }
  // Turns the light's 0 to 1 channel back into the 0 to 255 scale in which the night steps down.
  // Red stands for all channels, which holds only while the light is grey.
  float grey() const { return light->color.r * 255.0f; }
};

TEST_F(Waves, FreshGameStartsAtWaveOneWithTheStartingBodiesAndEachSkipAddsOne) {
  start(10);
  EXPECT_EQ(em->Wave_number, 1);
  EXPECT_EQ(pool->pooledCount(), 10);
  EXPECT_EQ(zombies->text, "Zombies: 10");
  EXPECT_EQ(wave->text, "Wave:1");
  EXPECT_EQ(eng::Prefs::GetInt("Wave"), 1);
  for (auto& r : pool->pooledObjects) EXPECT_FALSE(r->activeSelf());
  // Stands for the player's skip: it moves on to the next wave, refills the pool with one more
  // body and stores the new wave number.
  em->Reset_Wave();
  EXPECT_EQ(pool->pooledCount(), 11);
  EXPECT_EQ(wave->text, "Wave:2");
  EXPECT_EQ(eng::Prefs::GetInt("Wave"), 2);
}

TEST_F(Waves, NoMoreThanTheAllowedBodiesAreInPlayAndEachKillLetsTheNextIn) {
  start(8, 3);
  run(5.5);
  EXPECT_EQ(em->enemies.size(), 3u);
  EXPECT_EQ(em->current_enemy_num, 3);
  // The spawner keeps trying while the street is full and logs each refusal, which is why a place
  // freed by a kill is filled without further prompting.
  EXPECT_GE(log.count("Exceeded Number of Enemies"), 2);
  for (auto& e : em->enemies) EXPECT_NEAR(e->transform().position().x, em->spawnPoints[0]->position().x, 1e-4);
  kill(em->enemies.front().get());
  run(1.0);
  EXPECT_EQ(em->enemies.size(), 3u);
  // Bodies in play still count as pooled; only the killed one has left, so 8 becomes 7.
  EXPECT_EQ(pool->pooledCount(), 7);
}

TEST_F(Waves, CorpsesBeyondTheLimitAreHiddenOldestFirst) {
  start(8, 8, 5);
  run(8.5);
  ASSERT_EQ(em->enemies.size(), 8u);
  // Spawn order is copied first because each kill shortens the enemies list. With five corpses
  // allowed, the sixth kill hides the first body and the seventh hides the second.
  std::vector<eng::Object*> order;
  for (auto& e : em->enemies) order.push_back(e.get());
  for (int i = 0; i < 5; ++i) kill(order[i]);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(order[i]->activeSelf());
  kill(order[5]);
  EXPECT_FALSE(order[0]->activeSelf());
  EXPECT_TRUE(order[1]->activeSelf());
  kill(order[6]);
  EXPECT_FALSE(order[1]->activeSelf());
  EXPECT_TRUE(order[2]->activeSelf());
}

TEST_F(Waves, AfterWaveScreenShowsOnlyWhenEveryBodyOfTheWaveIsKilled) {
  start(3);
  run(3.5);
  ASSERT_EQ(em->enemies.size(), 3u);
  kill(em->enemies.front().get());
  kill(em->enemies.front().get());
  frames(1);
  EXPECT_FALSE(afterWave->enabled());
  kill(em->enemies.front().get());
  frames(1);
  EXPECT_TRUE(afterWave->enabled());
  // No null spawn is logged up to here. After the wave is over the spawner goes on asking the
  // emptied pool, so the message appears within the next 1.1 seconds.
  EXPECT_EQ(log.count("Enemy Spawn Returned as Null"), 0);
  run(1.1);
  EXPECT_GE(log.count("Enemy Spawn Returned as Null"), 1);
  em->Reset_Wave();
  frames(1);
  EXPECT_FALSE(afterWave->enabled());
  EXPECT_EQ(pool->objectsToPurge.size(), 0u);
  // One line for each of the three corpses cleared by the reset.
  EXPECT_EQ(log.count("PURGE!"), 3);
}

// The level is 255 - 3 x wave, held at 0: wave 1 gives 252, wave 5 gives 240 and wave 85 reaches
// exactly 0. Going on to wave 90 shows that it does not turn negative.
TEST_F(Waves, TheNightDarkensByThreeAWaveAndStaysBlackFromWave85) {
  start(1);
  EXPECT_NEAR(grey(), 252, 1e-3);
  for (int w = 2; w <= 5; ++w) em->Reset_Wave();
  EXPECT_NEAR(grey(), 240, 1e-3);
  EXPECT_EQ(pool->objectsToPool.size(), 2u);  // the special joined at wave 5
  while (em->Wave_number < 90) em->Wave_num();
  EXPECT_EQ(light->color.r, 0);
  EXPECT_EQ(em->ColorNum, 0);
}

TEST_F(Waves, WaveStartSwitchesNightVisionOffAndRestoresThatWavesLight) {
  start(2);
  auto* inv = soldier->getComponent<game::PlayerInventory>();
  EXPECT_EQ(inv->QuadTube_NVG_MainLight.get(), light);
  inv->NVG_toggle();
  EXPECT_EQ(light->color, eng::Color(0, 1, 0, 1));
  // Wave 2 brings 255 - 6 = 249, grey again instead of the green of night vision. The inventory's
  // remembered colour must follow, or switching night vision off later would bring back the light
  // of an older wave.
  em->Reset_Wave();
  EXPECT_NEAR(grey(), 249, 1e-3);
  EXPECT_FLOAT_EQ(light->color.g, light->color.r);
  EXPECT_EQ(inv->old_color, light->color);
  EXPECT_FALSE(inv->NVG);
}

// With n stored, play resumes at wave n + 1 with 4 + n bodies, one template plus one for every
// fifth wave reached, and a grey of 255 - 3 x (n + 1), never below 0. For n = 7 that is wave 8, 11
// bodies, 2 templates and 231.
struct ResumeCase {
  int stored;
  int bodies;    // with a starting amount of 4
  size_t templates;
  float grey;
};

class Resume : public Waves, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resume, ResumedGameMatchesAnUnbrokenGameAtTheSameWave) {
  const ResumeCase c = GetParam();
  // Written before start(), since the manager takes its wave from the stored value when it comes
  // up.
  eng::Prefs::SetInt("Wave", c.stored);
  start(4);
  EXPECT_EQ(em->Wave_number, c.stored + 1);
  EXPECT_EQ(pool->pooledCount(), c.bodies);
  EXPECT_EQ(pool->objectsToPool.size(), c.templates);
  EXPECT_NEAR(grey(), c.grey, 1e-3);
  EXPECT_EQ(eng::Prefs::GetInt("Wave"), c.stored + 1);
}

// Each case is named after its stored wave, so two rows with the same stored value would clash.
INSTANTIATE_TEST_SUITE_P(StoredWaves, Resume,
                         ::testing::Values(ResumeCase{7, 11, 2, 231},   // one special, appended at wave 5
                                           ResumeCase{1, 5, 1, 249},    // after a death
                                           ResumeCase{84, 88, 18, 0},   // black, never below; wave 85 adds its special
                                           ResumeCase{200, 204, 41, 0}  // no wrap to a bright level
                                           ),
                         [](const auto& info) { return "StoredWave" + std::to_string(info.param.stored); });

// Plays through to the state of the StoredWave7 case: seven resets from wave 1 reach wave 8 with 4
// + 7 bodies. A change to the growth per wave has to keep both routes equal.
TEST_F(Waves, UnbrokenGameReachesTheSameLightAsAResumedOne) {
  start(4);
  for (int w = 2; w <= 8; ++w) em->Reset_Wave();
  EXPECT_EQ(em->Wave_number, 8);
  EXPECT_NEAR(grey(), 231, 1e-3);
  EXPECT_EQ(pool->pooledCount(), 11);
}

}  // namespace
}  // namespace ztest
