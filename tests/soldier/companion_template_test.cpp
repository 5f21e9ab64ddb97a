// The companion as his template builds him: never taken for the soldier, out of the zombies' way,
// his controller binding to the shared body without events, and his rifle on the target whichever
// way he faces.
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sorting_group.h"
#include "game/player/Player_Health.h"
#include "game/zombies/CompanionAI.h"
#include "game/zombies/CompanionAI_Movement.h"
#include "game/zombies/CompanionAI_Shoot.h"
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

class CompanionTemplate : public SoldierScene {
 protected:
  eng::Object* mate = nullptr;
  game::CompanionAI_Movement* mv = nullptr;
  game::CompanionAI_Shoot* sh = nullptr;

  void build(float x = 3) {
    mate = content::soldier::buildCompanion(eng::Vec3(x, 0, 0));
    mv = mate->getComponent<game::CompanionAI_Movement>();
    sh = mate->getComponent<game::CompanionAI_Shoot>();
  }
};

TEST_F(CompanionTemplate, IsNeverTakenForTheSoldierAndStandsInNobodysWay) {
  start(0);
  eng::Object* made = eng::Templates::instantiate(content::soldier::kCompanionTemplate);
  ASSERT_NE(made, nullptr);
  frames(1);
  EXPECT_EQ(made->name, "Companion");
  EXPECT_EQ(made->layer(), game::Layers::Player);
  EXPECT_EQ(game::FindWithTag(game::Tags::Player), soldier);
  // His body's look-up tags stay the soldier's: armour and outfit find his head and vest.
  EXPECT_EQ(game::FindWithTag(game::Tags::head), soldier->findChild("body/head"));
  EXPECT_EQ(game::FindWithTag(game::Tags::vest), soldier->findChild("body/vest"));
  std::vector<eng::Transform*> open{&made->transform()};
  while (!open.empty()) {
    eng::Transform* t = open.back();
    open.pop_back();
    EXPECT_NE(t->object()->tag(), game::Tags::Player) << t->object()->name;
    EXPECT_NE(t->object()->name, "Player");
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
  EXPECT_EQ(made->getComponentInChildren<game::Player_Health>(), nullptr);
  auto* body = made->getComponent<eng::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  for (eng::Collider* c : made->getComponentsInChildren<eng::Collider>(true)) EXPECT_TRUE(c->isTrigger()) << c->object()->name;
  // He follows the soldier he finds by name.
  EXPECT_EQ(made->getComponent<game::CompanionAI>()->Target_GAMEOBJECT.get(), soldier);
  EXPECT_NE(made->getComponent<eng::SortingGroup>(), nullptr);
}

TEST_F(CompanionTemplate, HisControllerPlaysOnTheSharedBodyWithoutEvents) {
  start(0);
  build();
  frames(1);
  auto* anim = mate->getComponent<eng::Animator>();
  ASSERT_NE(anim->controller(), nullptr);
  log.clear();
  anim->setFloat("Speed", 2);
  anim->setFloat("vSpeed", 0);
  anim->setBool("Ground", true);
  for (const char* t : {"Shoot", "Reload", "Shoot"}) {
    anim->setTrigger(t);
    run(0.6);
  }
  anim->setFloat("Speed", -2);
  run(0.6);
  for (const auto& l : log.lines()) {
    EXPECT_EQ(l.text.find("keys are skipped"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find("found no method"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find("lacks"), std::string::npos) << l.text;
  }
}

// The pivot offsets and the rifle's place in the hand agree: the round leaves towards the target.
TEST_F(CompanionTemplate, TheRifleLinesUpOnTheTargetFacingEitherWay) {
  start(0, -20);
  build(0);
  frames(1);
  const eng::Vec3 pivot = mv->rotateObject->transform().position();
  for (float target : {10.0f, 60.0f, -45.0f, 170.0f, 135.0f, -120.0f}) {
    const float r = target * eng::kDeg2Rad;
    const eng::Vec3 at = pivot + eng::Vec3(std::cos(r), std::sin(r), 0) * 12.0f;
    mv->AimAt(at);
    mv->AimAt(at);  // a turn takes effect from the next aim
    const eng::Vec2 tip = sh->weaponTip->position2();
    const eng::Vec2 ray = glm::normalize(sh->weaponRange->position2() - tip);
    // How far the line of fire passes from the target.
    const eng::Vec2 off = eng::Vec2(at) - tip;
    const float miss = std::fabs(ray.x * off.y - ray.y * off.x);
    EXPECT_LT(miss, 0.15f) << "target at " << target << (mv->direction ? " facing right" : " facing left");
    EXPECT_GT(glm::dot(ray, off), 0) << target;
    EXPECT_EQ(mv->direction, std::cos(r) > 0) << target;
  }
}

}  // namespace
}  // namespace soldiertest
