// After a turn the physics root hangs outside the zombie; the body's operations must still reach
// every limb, and hiding or purging the corpse must take the whole skeleton with it.
#include "game/zombies/EnemyManager.h"
#include "game/zombies/ObjectPooler.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using content::zombies::kArmoured;
using content::zombies::kWalkerA;
using content::zombies::spawnHeight;

// Turns a zombie so that its physics root leaves its hierarchy, then checks that operations on the
// body or the zombie still reach the limbs. turned() gathers the limbs once, and the tests look at
// that list rather than at what the body reports later. Hiding, showing and destroying the zombie
// have to carry over to a skeleton that is no longer its child.
class MirroredBody : public ZombieScene {
 protected:
  eng::Object* zombie = nullptr;
  game::NoSelfCol* body = nullptr;
  // Refs rather than plain pointers, because a Ref tests false once its object is destroyed, and
  // the purge tests rely on that.
  std::vector<eng::Ref<eng::Object>> limbs;

  // A zombie that has turned to face a soldier on its left.
  void turned(const char* templ = kWalkerA) {
    // The soldier stands to the left of the zombie at 0, so it has to turn within the two frames
    // below.
    addSoldier(-8);
    zombie = spawn(templ, 0);
    body = bodyOf(zombie);
    frames(2);
    ASSERT_FALSE(body->facingRight);
    // The precondition of these tests: with the root outside, acting on the zombie's children
    // alone would miss every limb.
    ASSERT_FALSE(body->Physics_Parent->isChildOf(&zombie->transform()));
    for (game::CopyAnim* c : body->copyAnims()) limbs.emplace_back(c->object());
    ASSERT_EQ(limbs.size(), 11u);
  }
};

TEST_F(MirroredBody, OperationsReachEveryLimbAfterTheRootHasLeft) {
  turned();
  body->DisableCopyAnim();
  for (auto& l : limbs) EXPECT_EQ(l->getComponent<game::CopyAnim>()->force, 0) << l->name;
  body->Recover();
  for (auto& l : limbs) EXPECT_TRUE(l->getComponent<game::CopyAnim>()->recover) << l->name;
  auto& world = engine.subsystem<eng::PhysicsWorld>();
  const auto& cols = body->colliders();
  ASSERT_EQ(cols.size(), 11u);
  // Lets the body's own limbs collide again, and RemoveCollision() goes back to ignoring them; the
  // first and last colliders stand for a pair.
  body->ResintateCollision();
  EXPECT_FALSE(world.ignoring(cols.front(), cols.back()));
  body->RemoveCollision();
  EXPECT_TRUE(world.ignoring(cols.front(), cols.back()));
  body->LightenUPCorpse();
  for (eng::Rigidbody2D* b : body->bodies()) EXPECT_FLOAT_EQ(b->mass(), 600);
}

TEST_F(MirroredBody, TurningTwiceMirrorsBothSkeletonsBack) {
  turned();
  // The physics skeleton and the animated one that it follows must flip together, or the limbs
  // would be driven towards poses of the wrong side.
  EXPECT_TRUE(body->Physics_Parent->mirrored());
  EXPECT_TRUE(body->Animation->mirrored());
  soldier->transform().setPosition(eng::Vec3(20, 0.96f, 0));
  frames(1);
  EXPECT_TRUE(body->facingRight);
  EXPECT_FALSE(body->Physics_Parent->mirrored());
  EXPECT_FALSE(body->Animation->mirrored());
  EXPECT_EQ(body->copyAnims().size(), 11u);
}

TEST_F(MirroredBody, SeveredArmStaysWhereItLiesWhenTheBodyTurns) {
  turned();
  game::Hitpoint* arm = hit(zombie, "upper_arm_r");
  // A hit of 5 takes 7.5 limb points, so 1 is enough to sever the arm while the body lives on.
  arm->Hitpoints = 1;
  arm->Damage(5, 0);
  // Time for the arm to fall and come to rest, so that any later shift comes from the turn.
  run(2);
  const eng::Vec3 lying = arm->transform().position();
  soldier->transform().setPosition(eng::Vec3(30, spawnHeight(), 0));
  frames(1);
  ASSERT_TRUE(body->facingRight);
  EXPECT_LT(glm::length(arm->transform().position() - lying), 0.05f);
  // Though it stays behind when the body turns, the arm is still hidden and shown with its zombie.
  zombie->setActive(false);
  EXPECT_FALSE(arm->object()->activeInHierarchy());
  zombie->setActive(true);
  EXPECT_TRUE(arm->object()->activeInHierarchy());
}

TEST_F(MirroredBody, HiddenCorpseTakesItsSkeletonAndShowsItAgain) {
  turned();
  zombie->setActive(false);
  for (auto& l : limbs) EXPECT_FALSE(l->activeInHierarchy()) << l->name;
  frames(3);
  zombie->setActive(true);
  for (auto& l : limbs) EXPECT_TRUE(l->activeInHierarchy()) << l->name;
}

TEST_F(MirroredBody, PurgedCorpseLeavesNoLimbOrBodyBehind) {
  turned(kArmoured);
  // Compared as a difference, because the count covers the whole physics world and not just this
  // zombie.
  const size_t bodiesBefore = engine.subsystem<eng::PhysicsWorld>().bodyCount();
  ASSERT_GE(bodiesBefore, 11u);
  // Sever a leg first: it hangs free of its joint but still belongs to the corpse.
  game::Hitpoint* thigh = hit(zombie, "upper_leg_r");
  thigh->Hitpoints = 1;
  thigh->Damage(5, 0);
  frames(2);
  eng::destroy(zombie);
  // The destroyed objects are looked for only after a frame has passed.
  frames(1);
  for (auto& l : limbs) EXPECT_FALSE(l) << "a limb outlived its purged zombie";
  EXPECT_EQ(engine.subsystem<eng::PhysicsWorld>().bodyCount(), bodiesBefore - 13u);  // 11 limbs, 2 plates
}

TEST_F(MirroredBody, WavePurgeRemovesTurnedCorpses) {
  addSoldier(-8);
  content::zombies::WaveManagerSettings s;
  s.amountToPool = 2;
  s.spawnTime = 0.2f;
  s.globalLight = light;
  s.templates = {kWalkerA};
  // Both zombies appear at 0 with the soldier at -8, so both turn left and end up with their roots
  // outside.
  s.spawnPoints = {{0, 0, 0}};
  eng::Object* m = content::zombies::buildWaveManager(s);
  auto* em = m->getComponent<game::EnemyManager>();
  run(1);
  ASSERT_EQ(em->enemies.size(), 2u);
  std::vector<eng::Ref<eng::Object>> old;
  for (auto& e : em->enemies) {
    game::NoSelfCol* b = bodyOf(e.get());
    ASSERT_FALSE(b->Physics_Parent->isChildOf(&e->transform()));
    for (game::CopyAnim* c : b->copyAnims()) old.emplace_back(c->object());
  }
  // Two bodies of 11 limbs each, so the check after the purge cannot pass on an empty list.
  ASSERT_EQ(old.size(), 22u);
  em->Reset_Wave();
  frames(1);
  for (auto& r : old) EXPECT_FALSE(r) << "a limb of a purged corpse is still in the scene";
}

}  // namespace
}  // namespace ztest
