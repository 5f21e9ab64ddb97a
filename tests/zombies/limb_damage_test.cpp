// Hits on a real zombie body: what one hit takes and pays, strength and weight, kills, rising
// again, staying down, severing, knock-backs and touching the soldier.
#include "engine/physics/joints.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/ObjectPooler.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using content::zombies::kWalkerA;
using content::zombies::kWalkerC;

// Puts one pooled-type zombie at a time in front of a real wave manager and strikes chosen limbs
// through their Hitpoint. One hit acts on several things at once: the limb's points and drive
// force, the body's health and the player's dollars. SetUp() builds the soldier and the manager,
// and place() must run before a test touches zombie or body. Deaths and rises play out over about
// three seconds, so the tests run time to just before and just after that mark.
class LimbDamage : public ZombieScene {
 protected:
  eng::Object* manager = nullptr;
  game::Dollars_Handler* dh = nullptr;
  game::EnemyManager* em = nullptr;
  eng::Object* zombie = nullptr;
  game::NoSelfCol* body = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    addSoldier(-6);
    content::zombies::WaveManagerSettings s;
    s.amountToPool = 1;
    s.spawnTime = 1000;  // these tests place their own zombies
    s.globalLight = light;
    manager = content::zombies::buildWaveManager(s);
    dh = manager->getComponent<game::Dollars_Handler>();
    em = manager->getComponent<game::EnemyManager>();
    frames(1);
  }
  // A zombie standing in play, counted by the wave manager like a spawned one.
  void place(const std::string& templ) {
    zombie = spawn(templ, 0);
    // spawn() goes round the manager, so the zombie is listed by hand; the final kill is then
    // expected to take it off the list.
    em->enemies.emplace_back(zombie);
    frames(2);
    body = bodyOf(zombie);
  }
  void boost(bool on) {
    // The component is created on first use and kept, so later calls only flip the flag.
    if (!boosts_) boosts_ = manager->addComponent<game::Player_Buffs_Rewards_Handler>();
    boosts_->x2Damage = on;
  }
  game::Player_Buffs_Rewards_Handler* boosts_ = nullptr;
};

TEST_F(LimbDamage, OneHitTakesHealthLimbPointsAndStiffnessAndPaysForTheUnboostedDamage) {
  struct Case {
    bool boosted;
    // A hit of 10 takes 10 from health 100, 1.5 x 10 from 100 limb points and 10 from force 500.
    // Boosted it counts as 20, which gives 80, 70 and 480, while the pay stays that of 10.
    float health, hitpoints, force;
  } cases[] = {{false, 90, 85, 490}, {true, 80, 70, 480}};
  for (const Case& c : cases) {
    place(kWalkerA);
    boost(c.boosted);
    game::Hitpoint* torso = hit(zombie, "torso");
    const int before = dh->Dollars;
    torso->Damage(10, 0);
    EXPECT_FLOAT_EQ(body->Health, c.health) << "boosted " << c.boosted;
    EXPECT_FLOAT_EQ(torso->Hitpoints, c.hitpoints);
    EXPECT_FLOAT_EQ(torso->CA->force, c.force);
    EXPECT_EQ(dh->Dollars - before, 2);  // 10 x 0.25 = 2.5, halves to even
    eng::destroy(zombie);
    frames(1);
  }
}

TEST_F(LimbDamage, KillableLimbGainsStrengthAndWeightUntilStrengthReachesOne) {
  place(kWalkerA);
  game::Hitpoint* head = hit(zombie, "head");
  // Just under the limit of 1, so the next hit still strengthens: 0.98 + 0.5 = 1.48. The hit after
  // that finds it above 1 and changes nothing.
  body->strength = 0.98f;
  head->Damage(10, 0);
  EXPECT_NEAR(body->strength, 1.48f, 1e-4);
  EXPECT_FLOAT_EQ(head->rgdb2D->mass(), 1000);
  // A mark: if the second hit set the weight again, the 3 would be overwritten.
  head->rgdb2D->setMass(3);
  head->Damage(1, 0);
  EXPECT_NEAR(body->strength, 1.48f, 1e-4);
  EXPECT_FLOAT_EQ(head->rgdb2D->mass(), 3);
  game::Hitpoint* arm = hit(zombie, "upper_arm_r");
  const float armMass = arm->rgdb2D->mass();
  arm->Damage(5, 0);
  EXPECT_FLOAT_EQ(arm->rgdb2D->mass(), armMass);  // not killable
}

TEST_F(LimbDamage, EmptiedByLimbHitsTheBodyStandsUntilAKillableLimbIsHit) {
  place(kWalkerA);
  // 120 is more than the full 100, yet a pelvis hit alone cannot kill. The body stands at or below
  // zero until a hit on the torso, even of 1, finishes it.
  hit(zombie, "pelvis")->Damage(120, 0);
  EXPECT_LE(body->Health, 0);
  EXPECT_FALSE(body->dead);
  hit(zombie, "torso")->Damage(1, 0);
  EXPECT_TRUE(body->dead);
}

TEST_F(LimbDamage, RisesTwiceAndStaysDownAfterTheThirdKillWithOneDropAndOneKill) {
  place(kWalkerC);
  ASSERT_EQ(body->resurrect_Times, 2);
  game::Hitpoint* torso = hit(zombie, "torso");
  for (int rise = 0; rise < 2; ++rise) {
    torso->Damage(300, 0);
    ASSERT_TRUE(body->dead);
    for (game::CopyAnim* c : body->copyAnims()) EXPECT_EQ(c->force, 0);
    // 2.9 s and then 0.2 s more bracket the rise, which is due three seconds after the kill.
    run(2.9);
    EXPECT_TRUE(body->dead);
    run(0.2);
    EXPECT_FALSE(body->dead) << "rise " << rise;
    EXPECT_FLOAT_EQ(body->Health, 100);
    // Each rise uses one up: 2 becomes 1 after the first and 0 after the second.
    EXPECT_EQ(body->resurrect_Times, 1 - rise);
    run(1);
  }
  EXPECT_EQ(log.count("Resurrected"), 2);
  int dollars = dh->Dollars;
  torso->Damage(300, 0);
  // The killing blow is paid in full, by all 300 of its damage and not just the health that was
  // left: 75 dollars.
  EXPECT_EQ(dh->Dollars, dollars + game::Dollars_Handler::HitDollars(300));
  run(3.1);
  EXPECT_TRUE(body->dead);
  EXPECT_EQ(log.count("Target is Totally Dead"), 1);
  EXPECT_EQ(em->num_Total_Kills, 1);
  EXPECT_TRUE(em->enemies.empty());
  ASSERT_TRUE(torso->Item_Drop);
  EXPECT_TRUE(torso->Item_Drop->activeInHierarchy());
  EXPECT_EQ(body->SR.front()->color, game::NoSelfCol::kDead);
  // Down for good: later hits pay nothing and raise nothing.
  dollars = dh->Dollars;
  torso->Damage(40, 0);
  EXPECT_EQ(dh->Dollars, dollars);
  // Longer than the three-second wait, so a death handled twice would show as a second log line or
  // a second kill.
  run(5);
  EXPECT_TRUE(body->dead);
  EXPECT_EQ(log.count("Target is Totally Dead"), 1);
  EXPECT_EQ(em->num_Total_Kills, 1);
}

TEST_F(LimbDamage, SeveredLimbComesOffAndEverythingBelowStaysLimpAfterRising) {
  place(kWalkerC);
  game::Hitpoint* thigh = hit(zombie, "upper_leg_l");
  game::Hitpoint* shin = hit(zombie, "lower_leg_l");
  // Lowered so that this hit empties the limb while the body keeps 80 of its 100 health and lives.
  thigh->Hitpoints = 30;
  thigh->Damage(20, 0);  // 30 - 1.5 x 20 = 0
  EXPECT_FALSE(thigh->hj->enabled());
  EXPECT_FALSE(thigh->CA->enabled());
  EXPECT_TRUE(thigh->CA->dismembered);
  // The shin was never hit; it goes limp because it hangs below the severed thigh.
  EXPECT_FALSE(shin->CA->enabled());
  EXPECT_TRUE(shin->CA->dismembered);
  EXPECT_TRUE(thigh->UpperRenderer->activeInHierarchy());
  EXPECT_TRUE(thigh->LowerRenderer->activeInHierarchy());
  EXPECT_EQ(thigh->Sprite_Renderer->color, game::Hitpoint::kSpent);
  EXPECT_GT(body->limp, 0.9f);
  EXPECT_FALSE(body->dead);

  // Kills the body so that it rises, since rising switches limbs back on and must leave the
  // severed ones out.
  hit(zombie, "torso")->Damage(300, 0);
  run(3.2);
  ASSERT_FALSE(body->dead);
  EXPECT_FALSE(thigh->CA->enabled());
  EXPECT_FALSE(shin->CA->enabled());
  // The whole leg shows that the rise did bring the other limbs back.
  EXPECT_TRUE(hit(zombie, "upper_leg_r")->CA->enabled());
  run(2);
  // The leg lies apart from the body it came off.
  EXPECT_FALSE(thigh->hj->isJoined());
}

TEST_F(LimbDamage, KickLeavesANeverRaisedBodyLimpForThreeSecondsThenItRecovers) {
  place(kWalkerA);
  game::Hitpoint* torso = hit(zombie, "torso");
  torso->KnocK_Back(100);
  for (game::CopyAnim* c : body->copyAnims()) EXPECT_EQ(c->force, 0);
  // Still limp just before three seconds and driven again just after, with recover set while the
  // force builds up.
  run(2.9);
  EXPECT_EQ(torso->CA->force, 0);
  run(0.3);
  EXPECT_GT(torso->CA->force, 0);
  EXPECT_TRUE(torso->CA->recover);
}

TEST_F(LimbDamage, DeadBodysLimbsStillAttackOnTouchButOnlyALiveBodyHurts) {
  place(kWalkerA);
  game::Hitpoint* hand = hit(zombie, "lower_arm_r");
  auto* ph = soldier->getComponent<game::Player_Health>();
  // The collision is made by hand and passed straight to the handler, so the result does not hang
  // on a physics contact.
  eng::Collision c;
  c.object = soldier;
  hand->onCollisionEnter(c);
  EXPECT_LT(ph->currentHealth, 100);
  const float after = ph->currentHealth;
  // Only the flag is set, with no death run, so it alone makes the second touch harmless.
  body->dead = true;
  hand->onCollisionEnter(c);
  EXPECT_FLOAT_EQ(ph->currentHealth, after);
}

}  // namespace
}  // namespace ztest
