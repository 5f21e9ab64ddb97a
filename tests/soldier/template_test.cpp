// The soldier as built from his template: the parts and tags the behaviours look up, the animation
// sets of every weapon binding to his bones with every event reaching a method, and the weapon in
// hand pointing where the aim points whichever way he faces.
#include <cmath>
#include <vector>

#include "game/core/AnimationSets.h"
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

std::vector<std::string> linesWith(const eng::log::Capture& log, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& l : log.lines())
    if (l.text.find(part) != std::string::npos) out.push_back(l.text);
  return out;
}

class Template : public SoldierScene {};

TEST_F(Template, EveryLookedUpPartAndTagIsThere) {
  start(0);
  EXPECT_EQ(game::FindWithTag(game::Tags::Player), soldier);
  EXPECT_EQ(soldier->layer(), game::Layers::Player);
  for (const char* path : {"body/pelvis/upper_leg_front/lower_leg_front/boot_front", "body/Aim/upper_arm_front",
                           "body/Aim/upper_arm_back/lower_arm_back/hand_back", "body/Aim/Hand/Weapon_Show_Position",
                           "body/Aim/Hand/Knife", "body/backpack/BackPack", "body/Drop_Point", "Health_Bar"})
    EXPECT_NE(soldier->findChild(path), nullptr) << path;
  struct Tagged {
    const char* tag;
    const char* under;  // a path below the soldier, or "" to only find it
  };
  const Tagged tags[] = {
      {game::Tags::head, "body/head"},
      {game::Tags::vest, "body/vest"},
      {game::Tags::Android_Controls, "HUD/Controls_Canvas"},
      {game::Tags::Settings, "HUD/Settings_Canvas"},
      {game::Tags::Aim_Stick, "HUD/Controls_Canvas/Aim_Stick_Base/Knob"},
      {game::Tags::Aim_treshold, "HUD/Controls_Canvas/Aim_Stick_Base/Aim_Marker"},
      {game::Tags::Touch_Field, "HUD/Touch_Field_Canvas/Touch_Field"},
      {game::Tags::Mag_UI, ""},
      {game::Tags::Mags_UI_Holder, ""},
      {game::Tags::Weapon_UI_1, ""},
      {game::Tags::Weapon_UI_2, ""},
      {game::Tags::Weapon_Button, ""},
      {game::Tags::Weapon2_Button, ""},
      {game::Tags::Audio_Handler, ""},
      {game::Tags::MuzzleFlash_Light, ""},
      {game::Tags::Hit_Indicator, ""},
  };
  for (const Tagged& t : tags) {
    eng::Object* found = game::FindWithTag(t.tag);
    ASSERT_NE(found, nullptr) << t.tag;
    EXPECT_TRUE(found->transform().isChildOf(&soldier->transform())) << t.tag << " is not kept with the soldier";
    if (*t.under) EXPECT_EQ(found, soldier->findChild(t.under)) << t.tag;
  }
  // What the behaviours took from them.
  EXPECT_NE(pin->Aim_Stick.get(), nullptr);
  EXPECT_NE(pin->Aim_Treshold.get(), nullptr);
  // The knife is put away (inactive) between strikes, so it is found on creation only.
  EXPECT_TRUE(soldier->findChild("body/Aim/Hand/Knife")->compareTag(game::Tags::Knife));
  EXPECT_NE(pin->m_control.get(), nullptr);
  EXPECT_NE(pin->m_control_C2D.get(), nullptr);
  EXPECT_EQ(pin->Android_controls.get(), controls);
  EXPECT_NE(movement->Touchfield.get(), nullptr);
  ASSERT_EQ(slots->Status_Code_Sprites.size(), 2u);
  EXPECT_NE(slots->Status_Code_Sprites[1].get(), nullptr);
  EXPECT_NE(slots->light2D.get(), nullptr);
  EXPECT_NE(game::Magazine_Holder::SharedInstance.get(), nullptr);
}

// The controllers are written against the template's bone names: a renamed bone or a clip event
// with no method behind it would leave a weapon's animation silently broken.
TEST_F(Template, EveryWeaponsAnimationSetBindsToTheSoldierAndItsEventsReachAMethod) {
  start(0);
  eng::Animator* anim = soldier->getComponent<eng::Animator>();
  std::vector<std::string> paths = {game::UnarmedController};
  for (const auto& set : game::AnimationSets()) paths.emplace_back(set.controller);
  const char* triggers[] = {"Shoot", "Reload", "Reload_Tactical", "Load", "Melee", "Grenade", "Pickup", "Damaged"};
  for (const std::string& path : paths) {
    log.clear();
    anim->setController(path);
    ASSERT_NE(anim->controller(), nullptr) << path;
    for (int l = 0; l < anim->layerCount(); ++l) anim->setLayerWeight(l, 1);
    anim->setFloat("Speed", 1);
    anim->setBool("ReloadCheck", true);
    for (const char* t : triggers) {
      anim->setTrigger(t);
      run(0.6);
    }
    anim->setBool("Dead", true);
    run(0.5);
    EXPECT_TRUE(linesWith(log, "keys are skipped").empty()) << path << ": " << linesWith(log, "keys are skipped")[0];
    EXPECT_TRUE(linesWith(log, "found no method").empty()) << path << ": " << linesWith(log, "found no method")[0];
    anim->setBool("Dead", false);
    // A fresh controller for the next set starts from its own defaults.
    anim->setController(nullptr);
  }
}

float angleOf(eng::Vec2 v) { return std::atan2(v.y, v.x) * eng::kRad2Deg; }

// The aim offsets and the arms' layout agree: the ray of the weapon in hand leaves along the stick.
TEST_F(Template, TheWeaponInHandPointsAlongTheAimFacingEitherWay) {
  start(0);
  slots->ChooseWeapon(eng::Templates::instantiate("AKM"));
  run(0.3);
  game::PlayerShoot* gun = held();
  ASSERT_NE(gun, nullptr);
  for (float stick : {20.0f, 60.0f, -40.0f, 160.0f, -150.0f, 120.0f}) {
    aim(std::cos(stick * eng::kDeg2Rad), std::sin(stick * eng::kDeg2Rad));
    frames(2);
    const eng::Vec2 ray = gun->weaponRange->position2() - gun->weaponTip->position2();
    EXPECT_LT(std::fabs(eng::deltaAngleDeg(angleOf(ray), stick)), 4.0f)
        << "stick at " << stick << " fires at " << angleOf(ray) << (movement->direction ? " facing right" : " facing left");
  }
}

}  // namespace
}  // namespace soldiertest
