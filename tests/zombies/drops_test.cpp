// The pickups a zombie leaves: out of the body that stays down, up and then down onto the ground,
// cash and Samples drawn to the soldier, and each kind taken on touch.
#include "game/arsenal/Ammo_Drop.h"
#include "game/arsenal/Cash_Drop.h"
#include "game/arsenal/Health_Drop.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/arsenal/Sample_Drop.h"
#include "game/economy/Dollars_Handler.h"
#include "game/zombies/EnemyManager.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

// Each test fills a drop pool with the kinds it names, kills one zombie for good and follows the
// pickup that the struck limb refers to. start() has to come first: it places the soldier and
// builds the manager whose pool the kill draws from. From there a pickup is watched through
// movement, rest and touch, and counts as taken once its object is inactive.
class Drops : public ZombieScene {
 protected:
  game::Dollars_Handler* dh = nullptr;
  game::Object_Pooler_Drops* pool = nullptr;

  void start(std::vector<std::string> kinds, float soldierX = -6) {
    addSoldier(soldierX);
    content::zombies::WaveManagerSettings s;
    // A spawn interval far longer than any run here keeps the manager's own zombies out of the
    // scene.
    s.spawnTime = 1000;
    s.amountToPool = 1;
    s.dropsToPool = 3;
    s.globalLight = light;
    eng::Object* m = content::zombies::buildWaveManager(s);
    pool = m->getComponent<game::Object_Pooler_Drops>();
    // The kinds are replaced before frames(1) gives the manager its first frame, so the pool is
    // filled from this list and the kind that drops is known.
    pool->objectsToPool.clear();
    for (auto& k : kinds) pool->objectsToPool.emplace_back(k);
    dh = m->getComponent<game::Dollars_Handler>();
    frames(1);
  }
  // Kills a zombie for good where it stands and hands back the pickup it dropped.
  eng::Object* killForGood(float x) {
    eng::Object* z = spawn(content::zombies::kWalkerB, x);
    frames(2);
    // With no rises left the first kill is final. Otherwise the body would get up again after
    // about three seconds.
    bodyOf(z)->resurrect_Times = 0;
    game::Hitpoint* torso = hit(z, "torso");
    torso->Damage(1000, 0);
    // Just past the three seconds a killed body lies before its fate is settled, so the caller
    // still sees the pickup at the start of its flight.
    run(3.05);
    // Null when the pool had nothing to give, so callers check the result before using it.
    return torso->Item_Drop.get();
  }
};

TEST_F(Drops, CashPopsOutOfTheBodyFallsAndIsDrawnToTheSoldierWhoPocketsIt) {
  start({content::zombies::kDropCash}, -4);
  eng::Object* drop = killForGood(2);
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->activeInHierarchy());
  EXPECT_EQ(drop->parent(), nullptr);
  EXPECT_LT(std::fabs(drop->transform().position().x - 2), 1.5f);  // at the body, not where the pool left it
  auto* rb = drop->getComponent<eng::Rigidbody2D>();
  frames(2);
  EXPECT_GT(glm::length(rb->velocity()), 2.0f);  // the pop, along the lying limb
  auto* cash = drop->getComponent<game::Cash_Drop>();
  EXPECT_EQ(cash->Player.get(), soldier);
  const int value = cash->Dollars;
  const int before = dh->Dollars;
  float closest = 100;
  // Gives the cash at most 300 frames and stops as soon as it is taken; the closest distance only
  // feeds the failure message.
  for (int i = 0; i < 300 && drop->activeSelf(); ++i) {
    frames(1);
    closest = std::min(closest, std::fabs(drop->transform().position().x - soldier->transform().position().x));
  }
  EXPECT_FALSE(drop->activeSelf()) << "never reached the soldier, closest " << closest;
  EXPECT_EQ(dh->Dollars, before + value);
  // Pocketed cash reaches the store at once, unlike the pay for hits, which stays in memory until
  // a save.
  EXPECT_EQ(eng::Prefs::GetInt("Dollars"), dh->Dollars);
  EXPECT_GE(cash->Dollars, 1);
  EXPECT_LE(cash->Dollars, 25);
}

TEST_F(Drops, AmmoAndHealthFallToTheGroundAndWaitForTheSoldier) {
  start({content::zombies::kDropAmmo});
  eng::Object* drop = killForGood(2);
  ASSERT_NE(drop, nullptr);
  run(2);
  const eng::Vec3 rest = drop->transform().position();
  run(1);
  EXPECT_LT(glm::length(drop->transform().position() - rest), 0.02f);  // lying still: not drawn anywhere
  EXPECT_LT(rest.y, 0.4f);                                             // on the ground or a corpse
  auto* ammo = drop->getComponent<game::Ammo_Drop>();
  auto* inv = soldier->getComponent<game::PlayerInventory>();
  const int p = inv->CurrentPrimaryMags, s = inv->CurrentSecondaryMags, r = inv->CurrentBoltActionNShotgunMags;
  const int type = ammo->Ammo_Type, n = ammo->Ammo;
  // Puts the soldier's centre 0.9 above the pickup, so the two touch without his having to walk
  // there.
  soldier->transform().setPosition(drop->transform().position() + eng::Vec3(0, 0.9f, 0));
  run(0.2);
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_EQ(inv->CurrentSecondaryMags - s, type == 2 ? n : 0);
  EXPECT_EQ(inv->CurrentBoltActionNShotgunMags - r, type == 3 ? n : 0);
  // Types 2 and 3 have their own counters and any other type goes to the primary one. With type 2
  // and n = 3, the secondary count rises by 3 and the other two stay put.
  EXPECT_EQ(inv->CurrentPrimaryMags - p, type == 2 || type == 3 ? 0 : n);
}

TEST_F(Drops, HealthPickupGoesAboveFull) {
  start({content::zombies::kDropHealth});
  eng::Object* drop = killForGood(2);
  ASSERT_NE(drop, nullptr);
  run(1.5);
  auto* ph = soldier->getComponent<game::Player_Health>();
  const float gain = drop->getComponent<game::Health_Drop>()->Health;
  EXPECT_GE(gain, 10);
  EXPECT_LE(gain, 50);
  soldier->transform().setPosition(drop->transform().position() + eng::Vec3(0, 0.9f, 0));
  run(0.2);
  EXPECT_FALSE(drop->activeSelf());
  // The gain is added to a full 100 without a cap: a pickup of 30 leaves him at 130.
  EXPECT_FLOAT_EQ(ph->currentHealth, 100 + gain);
}

TEST_F(Drops, EmptyPoolDropsNothingButTheKillStillCounts) {
  start({content::zombies::kDropSample});
  // Marking every pooled pickup active leaves the pool with none free to hand out.
  for (auto& d : pool->pooledObjects) d->setActive(true);
  eng::Object* drop = killForGood(2);
  EXPECT_EQ(drop, nullptr);
  EXPECT_EQ(eng::findWithTag("Enemy Manager")->getComponent<game::EnemyManager>()->num_Total_Kills, 1);
}

}  // namespace
}  // namespace ztest
