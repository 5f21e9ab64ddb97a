#pragma once
// A headless scene for the soldier's tests: a fresh engine and store, a camera, flat ground, the
// weapon database, and the soldier built from his template with his HUD. Helpers run game time,
// push the sticks, hold HUD buttons and put weapons on the ground.
#include <gtest/gtest.h>

#include <string>

#include "content/soldier/soldier_content.h"
#include "content/weapons/weapon_content.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/player/Android_Controls.h"
#include "game/player/FixedTouchField.h"
#include "game/player/Game_Settings.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/Show_UI.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/PlayerShoot.h"

namespace soldiertest {

class SoldierScene : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Input& input = engine.subsystem<eng::Input>();
  eng::UiSystem& ui = engine.subsystem<eng::UiSystem>();
  eng::log::Capture log;
  eng::Camera* camera = nullptr;
  eng::Object* soldier = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerInput* pin = nullptr;
  game::PickupManager* slots = nullptr;
  game::PlayerInventory* inventory = nullptr;
  game::Android_Controls* controls = nullptr;
  game::Game_Settings* settings = nullptr;
  eng::Object* hud = nullptr;

  void SetUp() override {
    eng::Prefs::reset();
    engine.random().setSeed(11);
    game::registerLayers(engine);
    input.setScreenSize(1920, 1080);
    input.useDefaultBindings();  // as the game's driver does: keys, mouse and pad
    content::soldier::registerTemplates();
    eng::Object* cam = eng::Object::create("Main Camera");
    cam->setTag(game::Tags::MainCamera);
    camera = cam->addComponent<eng::Camera>();
    camera->orthographicSize = 4.5f;
    cam->transform().setPosition(eng::Vec3(0, 2, -10));
    eng::Object* ground = eng::Object::create("Ground");
    ground->setTag(game::Tags::Platform);
    ground->setLayer(game::Layers::Ground);
    ground->transform().setPosition(eng::Vec3(0, -0.5f, 0));
    ground->addComponent<eng::BoxCollider2D>(eng::Vec2(200, 1));
    eng::Object::create("Item Database")->addComponent<game::ItemDatabase>();
  }

  // The soldier at x with the scheme stored (none: the player has not chosen yet).
  void start(int scheme = 0, float x = 0, content::soldier::SoldierOptions options = {}) {
    if (scheme >= 0) eng::Prefs::SetInt(game::PrefKeys::Control_Scheme, scheme);
    soldier = content::soldier::buildSoldier(eng::Vec3(x, 0, 0), options);
    movement = soldier->getComponent<game::PlayerMovement>();
    pin = soldier->getComponent<game::PlayerInput>();
    slots = soldier->getComponent<game::PickupManager>();
    inventory = soldier->getComponent<game::PlayerInventory>();
    hud = soldier->findChild("HUD");
    frames(1);
    controls = game::FindWithTag<game::Android_Controls>(game::Tags::Android_Controls);
    settings = game::Game_Settings::SharedInstance.get();
  }

  void run(double seconds) { engine.runUntil(engine.time().time + seconds); }
  void frames(int n) { engine.runFrames(n); }

  // A stick pushed as a script would push it (the knob follows it).
  void aim(float h, float v) {
    input.overrideAxis("Horizontal_Aim", h);
    input.overrideAxis("Vertical_Aim", v);
  }
  void walk(float h) { input.overrideAxis("Horizontal", h); }

  eng::Object* hudChild(const std::string& path) const { return hud ? hud->findChild(path) : nullptr; }
  eng::Object* control(const std::string& name) const { return hudChild("Controls_Canvas/" + name); }

  // A finger held on an interface element, and let go.
  void press(eng::Object* o, int finger = 0) {
    eng::Vec2 p{-1, -1};
    ASSERT_TRUE(ui.screenCenter(o, p)) << o->name << " is not on screen";
    input.pointerDown(finger, p);
  }
  void release(eng::Object* o, int finger = 0) {
    eng::Vec2 p{-1, -1};
    ui.screenCenter(o, p);
    input.pointerUp(finger, p);
  }
  void click(eng::Object* o) {
    press(o);
    frames(1);
    release(o);
    frames(1);
  }

  // A weapon from its template lying on the ground at x.
  eng::Object* lay(const std::string& name, float x) {
    eng::Object* w = eng::Templates::instantiate(name);
    EXPECT_NE(w, nullptr) << name;
    if (w) w->transform().setPosition(eng::Vec3(x, 0.15f, 0));
    return w;
  }
  // Holds interact until the slots hold `count` weapons (or gives up after two seconds).
  void pickUp(size_t count) {
    controls->Interact_buttonDown();
    for (int i = 0; i < 120 && slots->weapons.size() < count; ++i) frames(1);
    controls->Interact_buttonUp();
  }
  game::PlayerShoot* held() const {
    eng::Object* w = slots->currentWeapon.get();
    return w ? w->getComponent<game::PlayerShoot>() : nullptr;
  }
  std::string heldName() const {
    eng::Object* w = slots->currentWeapon.get();
    return w ? w->name : "";
  }
  std::string slotNames() const {
    std::string s;
    for (auto& w : slots->weapons) s += (s.empty() ? "" : ",") + (w ? w->name : std::string("?"));
    return s;
  }
};

}  // namespace soldiertest
