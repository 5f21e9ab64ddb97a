// The walker moved by code, armour plates, hanging props and the loose-piece helpers.
#include "engine/animation/animator.h"
#include "engine/physics/joints.h"
#include "engine/render/sprite_renderer.h"
#include "game/zombies/AI_Test.h"
#include "game/zombies/Armor_Hitpoint.h"
#include "game/zombies/Cut_Healer.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Fixture_Check.h"
#include "game/zombies/Props_Hitpoint.h"
#include "game/zombies/ZombiePatrol.h"
#include "game/zombies/Zombie_Health.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using namespace content::zombies;

// Stages one walker at a time against a soldier at 0, with a real wave manager that is kept from
// sending bodies of its own. Tests steer the walker through its public fields and hits on its
// limbs, then read the results from the walker, its animator and the manager.
class Walker : public ZombieScene {
 protected:
  game::EnemyManager* em = nullptr;
  eng::Object* walker = nullptr;
  game::ZombiePatrol* zp = nullptr;
  game::Zombie_Health* zh = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    addSoldier(0);
    WaveManagerSettings s;
    // A spawn interval this long keeps the manager's own bodies out of tests that last only
    // seconds, so the walker from place() is the only enemy listed.
    s.spawnTime = 1000;
    s.globalLight = light;
    em = buildWaveManager(s)->getComponent<game::EnemyManager>();
    frames(1);
  }
  // The walker does not come from the manager's pool, so it is added to the enemies list by hand.
  // The head shot test relies on this when it expects the list to be empty after the death.
  void place(float x) {
    walker = spawn(kPatrol, x);
    em->enemies.emplace_back(walker);
    zp = walker->getComponent<game::ZombiePatrol>();
    zh = walker->getComponent<game::Zombie_Health>();
    frames(1);
  }
};

TEST_F(Walker, WalksToTheSoldierAndPinsHimWhenClose) {
  place(4);
  EXPECT_GE(zp->moveSpeed, zp->minMoveSpeed);
  EXPECT_LE(zp->moveSpeed, zp->maxMoveSpeed);
  // The walker starts to the right of the soldier, so x falls as it approaches, and one second of
  // walking covers moveSpeed units.
  const float x0 = walker->transform().position().x;
  run(1);
  EXPECT_NEAR(x0 - walker->transform().position().x, zp->moveSpeed, 0.1f);
  EXPECT_TRUE(walker->transform().mirrored());  // facing left, towards him
  walker->transform().setPosition(eng::Vec3(0.5f, spawnHeight(), 0));
  zp->pin = 0;
  // Almost zero holds the walker in place beside the soldier. A negative speed would not do, since
  // it is replaced by 2.
  zp->moveSpeed = 0.0001f;
  for (int i = 0; i < 10; ++i) engine.frame(0.02);
  // Ten frames add about 0.01 each. The tolerance is just wide enough for one frame more or less.
  EXPECT_NEAR(zp->pin, 0.1f, 0.011f);
}

TEST_F(Walker, BadSpeedWalksAtTwoAndALimpSlowsItForGood) {
  place(6);
  zp->moveSpeed = -1;
  engine.frame(0.02);
  EXPECT_FLOAT_EQ(zp->moveSpeed, 2);
  // Raising the flag drops the target for Recovery_Duration. When that time is over the flag
  // clears, the target returns, and the next frame shows the reduced speed.
  zp->Limp_check = true;
  engine.frame(0.02);
  EXPECT_FALSE(zp->Target);
  run(zp->Recovery_Duration + 0.1);
  EXPECT_FALSE(zp->Limp_check);
  EXPECT_TRUE(zp->Target);
  engine.frame(0.02);
  // Slower for good: half its pace of 2 (the slow pace of 2.5 is a ceiling, never a rise).
  EXPECT_FLOAT_EQ(zp->moveSpeed, 1.0f);
  EXPECT_FLOAT_EQ(zp->anim->getFloat("WalkSpeed"), 0.1f);
}

// The limping speed is half the walker's own, capped at 2.5: 4 gives 2, while 8 would give 4 and
// is held at 2.5.
TEST(WalkerLimp, IsSlowerThanItsOwnPaceAndNeverOverTheSlowPace) {
  struct Case {
    float own, limped;
  } cases[] = {{0.9f, 0.45f}, {1.8f, 0.9f}, {4.0f, 2.0f}, {8.0f, 2.5f}};
  for (Case c : cases) EXPECT_FLOAT_EQ(game::ZombiePatrol::LimpSpeed(c.own), c.limped) << c.own;
}

TEST_F(Walker, ShotInTheHeadItFreezesIntoBonesDropsAndIsCounted) {
  place(5);
  const int kills = em->num_Total_Kills;
  game::Hitpoint* head = nullptr;
  for (game::Hitpoint* h : walker->getComponentsInChildren<game::Hitpoint>())
    if (h->object()->name == "head") head = h;
  ASSERT_NE(head, nullptr);
  game::Hitpoint* shin = nullptr;
  for (game::Hitpoint* h : walker->getComponentsInChildren<game::Hitpoint>())
    if (h->object()->name == "lower_leg_l") shin = h;
  // The leg is hit before the head because the limp must already be set when the walker dies: it
  // decides which death clip plays.
  shin->Damage(10, 0);
  EXPECT_TRUE(zp->Limp_check);  // legs make it limp
  head->Damage(95, 0);
  frames(1);
  EXPECT_TRUE(zh->dead);
  EXPECT_FALSE(zp->enabled());
  EXPECT_EQ(em->num_Total_Kills, kills + 1);
  EXPECT_TRUE(em->enemies.empty());
  EXPECT_TRUE(zp->anim->getBool("Dead"));  // it was limping
  // The references turn false once the colliders are destroyed, so the corpse no longer takes hits
  // through them.
  for (auto& c : zh->Colliders) EXPECT_FALSE(c);
  for (eng::Transform* t : {walker->transform().find("pelvis"), walker->transform().find("pelvis/torso")})
    EXPECT_EQ(t->object()->layer(), kBonesLayer);
  EXPECT_EQ(zh->GroundCheck->layer(), 11);
  // Once the wait is over the health script and the animator are removed from the corpse, but the
  // object itself stays active.
  run(zh->waitTime_to_Destroy + 0.1);
  EXPECT_EQ(walker->getComponent<game::Zombie_Health>(), nullptr);
  EXPECT_EQ(walker->getComponent<eng::Animator>(), nullptr);
  EXPECT_TRUE(walker->activeSelf());  // the frozen bones stay until the wave hides them
}

// Values 0 to 3 each choose a clip of their own and 7, outside that range, falls back to the
// first. The designation is overwritten before Die(), which reads it, and each case uses a new
// walker because death cannot be replayed on the old one.
TEST_F(Walker, DeathClipFollowsTheDrawnDesignation) {
  const std::pair<int, const char*> cases[] = {{0, "Dead"}, {1, "Dead_2"}, {2, "Dead_3"}, {3, "Dead_4"}, {7, "Dead"}};
  for (auto [designation, clip] : cases) {
    place(5);
    zh->deathDesignation = designation;
    zh->Die();
    EXPECT_TRUE(zp->anim->getBool(clip)) << designation;
    eng::destroy(walker);
    frames(1);
  }
}

TEST_F(Walker, CutHealerCanBeSwitchedOff) {
  place(5);
  walker->sendMessage("disableComponent");
  EXPECT_FALSE(zh->Cut_Healer->enabled());
}

TEST_F(Walker, BareWalkerStopsShortOfTheSoldierAtItsOwnHeight) {
  eng::Object* o = eng::Object::create("AI");
  o->transform().setPosition(eng::Vec3(8, 3, 0));
  auto* ai = o->addComponent<game::AI_Test>();
  ai->stopDistance = 2;
  // From 8 to the stopping point at 2 is six units, so five seconds suffice only if it moves
  // faster than about 1.2 units a second.
  run(5);
  EXPECT_NEAR(o->transform().position().x, 2, 0.2f);
  EXPECT_FLOAT_EQ(o->transform().position().y, 3);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, -1);
}

class Armour : public ZombieScene {};

TEST_F(Armour, ChestPlateBreaksOnTheHitThatSpendsItAndPassesNoDamage) {
  addSoldier(-6);
  eng::Object* z = spawn(kArmoured, 0);
  frames(2);
  game::Armor_Hitpoint* chest = nullptr;
  game::Armor_Hitpoint* helmet = nullptr;
  // The conditional picks which pointer to assign: the plate named plate_torso goes to chest and
  // any other plate to helmet. A third plate on this zombie would silently overwrite helmet.
  for (auto* a : bodyOf(z)->Physics_Parent->object()->getComponentsInChildren<game::Armor_Hitpoint>(true))
    (a->object()->name == "plate_torso" ? chest : helmet) = a;
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(helmet, nullptr);
  const float health = bodyOf(z)->Health;
  // Set to a known value so the sums are exact: the first 60 leaves 40 and the plate holds, the
  // second overspends it by 20 and the plate breaks. That excess must not reach the body's health
  // either.
  chest->Armor_integrity = 100;
  chest->Hit(60, 50);
  EXPECT_TRUE(chest->Object_Sprite->enabled());
  chest->Hit(60, 50);
  EXPECT_FALSE(chest->Object_Sprite->enabled());
  EXPECT_FALSE(chest->Object_Collider->enabled());
  EXPECT_FLOAT_EQ(bodyOf(z)->Health, health);
  // The helmet is knocked off whole and falls.
  helmet->Hit(100, 0);
  EXPECT_FALSE(helmet->getComponent<eng::Rigidbody2D>()->isKinematic());
  const float y0 = helmet->transform().position().y;
  run(1);
  EXPECT_LT(helmet->transform().position().y, y0 - 0.3f);
  // The reference outlives the object and turns false when it is destroyed, which shows that a
  // fallen helmet still goes with its zombie.
  eng::Ref<eng::Object> plate = helmet->object();
  eng::destroy(z);
  frames(2);
  EXPECT_FALSE(plate);
}

class Props : public ZombieScene {};

TEST_F(Props, EveryHitDropsAChainAndFiftyDamageTakesTheSignDown) {
  addSoldier(0);
  eng::Object* sign = buildHangingProp(eng::Vec3(4, 3, 0));
  run(1);
  EXPECT_NEAR(sign->transform().position().y, 3, 0.1f);  // hanging, not falling
  auto* prop = sign->getComponent<game::Props_Hitpoint>();
  // Either chain may be the one to go, so the test only asks that exactly one anchor is still
  // enabled. The damage then adds up as 1, 21 and 50: the sign stays up at 21 and goes at exactly
  // 50.
  prop->Damage(1, 0);
  const bool first = prop->Anchor1->enabled(), second = prop->Anchor2->enabled();
  EXPECT_NE(first, second);
  prop->Damage(20, 0);
  EXPECT_TRUE(sign->activeSelf());
  prop->Damage(29, 0);
  EXPECT_FALSE(sign->activeSelf());
}

TEST_F(Props, LoosePieceLeavesItsParentAndGoesThreeSecondsLater) {
  eng::Object* parent = eng::Object::create("Sprite");
  eng::Object* piece = eng::Object::create("Piece", parent);
  piece->transform().setPosition(eng::Vec3(2, 1, 0));
  piece->addComponent<game::Fixture_Check>();
  piece->sendMessage("Fixture_Destroyed");
  // Detaching keeps the world position, so the piece does not jump when it leaves its parent.
  EXPECT_EQ(piece->parent(), nullptr);
  EXPECT_FLOAT_EQ(piece->transform().position().x, 2);
  eng::Ref<eng::Object> ref = piece;
  // The two checks fall at 2.9 and 3.1 seconds, on either side of the three-second life.
  run(2.9);
  EXPECT_TRUE(ref);
  run(0.2);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace ztest
