// Close combat on real bodies: the knife's cuts and its reward, the knife that stays put away, the
// katana's edge during and after a swing, the kick, the reach detectors and the read-outs on the
// kick and grenade buttons.
#include "game/player/Kick.h"
#include "game/player/Kick_Timer.h"
#include "game/player/Player_Melee.h"
#include "game/weapons/Grenade_Timer.h"
#include "game/zombies/ZombiePatrol.h"
#include "melee_fixture.h"

namespace soldiertest {
namespace {

class Melee : public MeleeScene {
 protected:
  eng::Object* knifeObject() const { return soldier->findChild("body/Aim/Hand/Knife"); }
  game::Player_Melee* knife() const { return knifeObject()->getComponent<game::Player_Melee>(); }
  float torsoX(eng::Object* z) const {
    game::Hitpoint* t = limb(z, "torso");
    return t ? t->transform().position().x : z->transform().position().x;
  }
  // Runs until a limb of the zombie is within `reach` ahead of the soldier (or gives up after 6 s).
  bool comesWithin(eng::Object* z, float reach) {
    eng::Object* root = z;
    if (game::NoSelfCol* body = ragdoll(z))
      if (eng::Transform* p = body->Physics_Parent.get()) root = p->object();
    for (int i = 0; i < 360; ++i) {
      const float x = soldier->transform().position().x;
      for (game::Hitpoint* h : root->getComponentsInChildren<game::Hitpoint>())
        if (h->transform().position().x - x < reach) return true;
      frames(1);
    }
    return false;
  }
};

// Each point of a contact cuts once with the knife's 25; the cut pays a quarter of it in Dollars
// (rounded half to even); an end carries no points and cuts nothing.
TEST_F(Melee, TheKnifeCutsOncePerContactPointAndPays) {
  struct Row {
    const char* what;
    int points;
    float damage;
    int dollars;
  };
  const Row rows[] = {{"one point", 1, 25, 6}, {"two points", 2, 50, 12}, {"an end", 0, 0, 0}};
  start(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    eng::Object* z = zombie("Zombie_Walker_A", 6);
    frames(2);
    game::Hitpoint* torso = limb(z, "torso");
    ASSERT_NE(torso, nullptr);
    const float before = health(z);
    const int cash = dollars->Dollars;
    const int cuts = log.count("KNIFED!");
    std::vector<eng::Vec2> points;
    for (int i = 0; i < row.points; ++i) points.push_back(eng::Vec2(torso->transform().position()) + eng::Vec2(0, 0.05f * i));
    knife()->Knife(touching(torso, points));
    EXPECT_FLOAT_EQ(before - health(z), row.damage);
    EXPECT_EQ(dollars->Dollars - cash, row.dollars);
    EXPECT_EQ(log.count("KNIFED!") - cuts, row.points > 0 ? 1 : 0);
    eng::destroy(z);
    frames(1);
  }
}

// Unarmed, the stick past its ring strikes: the knife comes out of his hand and cuts the zombie
// in front of him; left alone with the same zombie against him, the knife stays put away.
TEST_F(Melee, AnUnarmedStrikeCutsAndAnIdleKnifeNeverDoes) {
  for (bool strike : {false, true}) {
    SCOPED_TRACE(strike ? "striking" : "idle");
    start(0);
    eng::Object* z = zombie("Zombie_Walker_A", 1.6f);
    ASSERT_TRUE(comesWithin(z, 0.8f));
    const float before = health(z);
    const int cash = dollars->Dollars;
    if (strike) aim(1, 0);
    bool out = false;
    for (int i = 0; i < 40; ++i) {
      frames(1);
      out = out || knifeObject()->activeSelf();
    }
    aim(0, 0);
    EXPECT_EQ(out, strike) << "the knife shows only in a strike";
    if (strike) {
      EXPECT_GT(before - health(z), 0);
      EXPECT_GT(dollars->Dollars, cash);
      EXPECT_GT(log.count("KNIFED!"), 0);
    } else {
      EXPECT_FLOAT_EQ(health(z), before);
      EXPECT_EQ(log.count("KNIFED!"), 0);
    }
    eng::destroy(soldier);
    eng::destroy(z);
    frames(1);
  }
}

// An empty rifle with no spare magazines strikes with the knife animation, but the knife in his
// hand is switched off while he holds a weapon: nothing is cut.
TEST_F(Melee, AnEmptyRifleWithoutSparesStrikesButCutsNothing) {
  start(0);
  // A loaded pistol in the other slot keeps the empty rifle in his hands (with nothing loaded
  // anywhere it would go on his back).
  eng::Object* akm = lay("AKM", 0.3f);
  lay("G17", 0.3f);
  pickUp(2);
  run(3);
  if (slots->slotOf(akm) == 0) slots->KeyCode1(); else slots->KeyCode2();
  run(2.2);
  game::PlayerShoot* rifle = held();
  ASSERT_NE(rifle, nullptr);
  ASSERT_EQ(heldName(), "AKM");
  rifle->CurrentAmmo = 0;
  inventory->CurrentPrimaryMags = 0;
  inventory->CurrentSecondaryMags = 0;
  if (game::Magazine_Holder* mh = game::Magazine_Holder::SharedInstance.get()) {
    mh->PM.clear();
    mh->SM.clear();
  }
  eng::Object* z = zombie("Zombie_Walker_A", 1.6f);
  ASSERT_TRUE(comesWithin(z, 0.8f));
  const float before = health(z);
  aim(1, 0);
  frames(30);
  aim(0, 0);
  EXPECT_TRUE(pin->isMeleeing);
  EXPECT_FALSE(pin->m_control_C2D->enabled());
  EXPECT_FLOAT_EQ(health(z), before);
}

// The katana cuts with its 150 while the swing lasts, on a ragdoll and on a walker moved by code,
// and its edge is off once the slash has ended.
TEST_F(Melee, TheBladeCutsDuringTheSwingOnlyOnRagdollsAndWalkers) {
  for (const char* templ : {"Zombie_Walker_A", content::zombies::kPatrol}) {
    SCOPED_TRACE(templ);
    start(0);
    lay("Katana", 0.3f);
    pickUp(1);
    run(2.2);
    game::PlayerShoot* katana = held();
    ASSERT_NE(katana, nullptr);
    ASSERT_EQ(katana->firemode, 5);
    eng::Collider* edge = katana->Weapon_Collider.get();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->object()->name, "Blade");
    EXPECT_FALSE(edge->enabled()) << "at rest the edge is off";
    // A ragdoll walks up to him; the walker is put within reach and stands there.
    eng::Object* z = zombie(templ, std::string(templ) == content::zombies::kPatrol ? 0.8f : 1.5f);
    if (game::Zombie_Health* w = walker(z)) {
      w->Initiate();
      if (game::ZombiePatrol* zp = w->zp.get()) zp->setEnabled(false);
    }
    ASSERT_TRUE(comesWithin(z, 0.8f));
    const float before = health(z);
    const int meleed = log.count("Meleed");
    aim(1, 0);
    frames(1);
    aim(0, 0);
    EXPECT_TRUE(edge->enabled()) << "the swing switches it on";
    frames(40);
    EXPECT_FALSE(edge->enabled()) << "the end of the slash switches it off";
    const float after = health(z);
    EXPECT_GE(before - after, 150) << "cut during the swing";
    EXPECT_GT(log.count("Meleed"), meleed);
    frames(60);
    EXPECT_FLOAT_EQ(health(z), after) << "no cut after it";
    eng::destroy(soldier);
    eng::destroy(z);
    frames(1);
  }
}

// A kick of 0.1 s at a walking ragdoll: the body goes limp and is shoved back at least a metre,
// and neither its health nor the Dollars change. The boot is live only while the kick is up.
TEST_F(Melee, AKickShovesALimpRagdollAndHurtsNothing) {
  start(0);
  auto* boot = soldier->findChild("body/pelvis/upper_leg_front/lower_leg_front/boot_front")->getComponent<eng::Collider>();
  ASSERT_NE(boot, nullptr);
  frames(2);
  EXPECT_FALSE(boot->enabled());
  eng::Object* z = zombie("Zombie_Walker_A", 1.6f);
  ASSERT_TRUE(comesWithin(z, 0.8f));
  const float before = health(z);
  const int cash = dollars->Dollars;
  const float x0 = torsoX(z);
  controls->kick_buttonDown();
  frames(2);
  EXPECT_TRUE(boot->enabled());
  bool limp = false;
  float farthest = x0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    if (i == 4) controls->kick_buttonUp();
    farthest = std::max(farthest, torsoX(z));
    if (game::CopyAnim* ca = limb(z, "torso")->CA.get()) limp = limp || !ca->enabled() || ca->force <= 0;
  }
  EXPECT_FALSE(boot->enabled()) << "off again once the kick is down";
  EXPECT_TRUE(limp);
  EXPECT_GE(farthest - x0, 1.0f);
  EXPECT_FLOAT_EQ(health(z), before);
  EXPECT_EQ(dollars->Dollars, cash);
}

// The reach detectors on real bodies: a live walker within reach sets enemyClose, a dead one
// clears it, a ragdoll sets it, and nothing within reach leaves it clear.
TEST_F(Melee, ReachDetectorsTellLiveZombiesFromDeadOnes) {
  // The dead walker: first only its flag (the round area alone asked), then killed for good (its
  // limbs turn to bones and leave both areas).
  enum class Dead { No, Flag, Killed };
  struct Row {
    const char* templ;
    Dead dead;
    bool close;
  };
  const Row rows[] = {{content::zombies::kPatrol, Dead::No, true},
                      {content::zombies::kPatrol, Dead::Flag, false},
                      {content::zombies::kPatrol, Dead::Killed, false},
                      {"Zombie_Walker_A", Dead::No, true},
                      {nullptr, Dead::No, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.templ ? row.templ : "nobody");
    start(0);
    frames(2);
    eng::Object* z = nullptr;
    if (row.templ) {
      z = zombie(row.templ, 0.55f);
      if (game::Zombie_Health* w = walker(z)) {
        w->Initiate();
        if (game::ZombiePatrol* zp = w->zp.get()) zp->setEnabled(false);  // stands where it is put
        frames(6);
        if (row.dead == Dead::Flag) {
          w->dead = true;
          soldier->findChild("Near_Check")->setActive(false);
        }
        if (row.dead == Dead::Killed) w->Die();
      }
    }
    frames(6);
    EXPECT_EQ(pin->enemyClose, row.close);
    eng::destroy(soldier);
    if (z) eng::destroy(z);
    frames(1);
  }
}

// The read-outs under the kick and grenade buttons, in the default decimal form.
TEST_F(Melee, ButtonReadoutsShowKickWeightGrenadesAndCooldown) {
  start(0);
  auto text = [&](const std::string& path) { return control(path)->getComponent<eng::Text>()->text; };
  const std::string kick = "Kick_Button/Kick_Timer";
  const std::string count = "Grenade_Button/Grenade_Badge/Grenade_Count";
  const std::string cooldown = "Grenade_Button/Grenade_Cooldown";
  struct Row {
    float kick, cooldown;
    int grenades;
    const char *kickText, *cooldownText, *countText;
  };
  const Row rows[] = {{0.3f, 9.9f, 3, "0.3", "9.9", "3"},
                      {1.2f, 0.1f, 1, "1.2", "0.1", "1"},
                      {0, 0, 0, "", "", "0"},
                      {-0.1f, -0.05f, -1, "", "", "0"}};
  for (const Row& row : rows) {
    pin->kick = row.kick;
    pin->Cooldown = row.cooldown;
    pin->grenande_count = row.grenades;
    for (auto* c : hud->getComponentsInChildren<game::Kick_Timer>()) c->update();
    for (auto* c : hud->getComponentsInChildren<game::Grenade_Timer>()) c->update();
    EXPECT_EQ(text(kick), row.kickText);
    EXPECT_EQ(text(cooldown), row.cooldownText);
    EXPECT_EQ(text(count), row.countText);
  }
}

}  // namespace
}  // namespace soldiertest
