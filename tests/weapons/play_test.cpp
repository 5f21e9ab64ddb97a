// The soldier in play: a rifle in slot 1 fired by holding the aim stick past its threshold, as a
// finger would, at a zombie walking in. It fires at its rate, dresses every round from the pools,
// runs dry, reloads, and fires again. A frame in the middle of the burst is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/weapons/Object_Pooler_Medium_Caliber.h"
#include "game/weapons/Object_Pooling.h"
#include "weapon_fixture.h"

namespace wtest {
namespace {

class Play : public WeaponScene {
 protected:
  eng::Renderer* renderer = nullptr;

  void SetUp() override {
    WeaponScene::SetUp();
    renderer = &eng::Renderer::of(engine);
    ASSERT_TRUE(renderer->open(nullptr, 1280, 720));
    buildScene(true);
    dressTheStreet();
  }

  // Night on the street: a dim global light, the road, a camera on the soldier.
  void dressTheStreet() {
    auto* night = eng::Object::create("Global Light")->addComponent<eng::Light2D>();
    night->type = eng::Light2D::Type::Global;
    night->color = eng::Color(0.62f, 0.66f, 0.9f);
    night->intensity = 0.75f;
    for (int i = -3; i <= 5; ++i) {
      eng::Object* tile = eng::Object::create("Road");
      tile->transform().setPosition(eng::Vec3(i * 3.96f, kGroundTop - 1.385f, 0));
      auto* sr = tile->addComponent<eng::SpriteRenderer>();
      sr->sprite = "scenery/ground_tile";
      sr->sortingOrder = -10;
    }
    eng::Object* cam = eng::Object::create("Main Camera");
    cam->setTag(game::Tags::MainCamera);
    cam->transform().setPosition(eng::Vec3(2.6f, 1.3f, -10));
    auto* c = cam->addComponent<eng::Camera>();
    c->orthographicSize = 2.6f;
  }

  int activeIn(const std::vector<eng::Ref<eng::Object>>& pool) {
    int n = 0;
    for (auto& r : pool) n += (r && r->activeInHierarchy()) ? 1 : 0;
    return n;
  }
};

TEST_F(Play, HoldingTheAimStickFiresTheRifleDryThenItReloadsAndFiresAgain) {
  game::PlayerShoot* rifle = give("SCAR-L");
  ASSERT_NE(rifle, nullptr);
  eng::Object* zombie = eng::Templates::instantiate(content::zombies::kWalkerA);
  zombie->transform().setPosition(eng::Vec3(5.5f, kGroundTop, 0));
  run(0.5);
  const int loaded = rifle->CurrentAmmo;
  ASSERT_EQ(loaded, rifle->MaxAmmo);

  // The aim stick pushed out to its rim, a little down at the zombie: past the fire threshold.
  input.overrideAxis("Horizontal_Aim", 1.0f);
  input.overrideAxis("Vertical_Aim", -0.08f);
  log.clear();
  const size_t objectsBefore = engine.liveObjectCount();
  int sawTracer = 0, maxCasings = 0;
  bool shot = false;
  const std::string picture = std::string(NF_BINARY_DIR) + "/weapons_burst.png";
  for (int f = 0; f < 60; ++f) {
    frames(1);
    sawTracer += activeIn(game::Object_Pooling::SharedInstance->pooledObjects) > 0 ? 1 : 0;
    const int casings = activeIn(game::Object_Pooler_Medium_Caliber::SharedInstance->pooledObjects);
    maxCasings = std::max(maxCasings, casings);
    // A frame that shows a round leaving: tracer, flash and casings in the air.
    if (!shot && f > 20 && casings >= 3 && activeIn(game::Object_Pooling::SharedInstance->pooledObjects) > 0)
      shot = renderer->screenshot(picture);
  }
  const int spent = loaded - rifle->CurrentAmmo;
  EXPECT_GE(spent, 9) << "SCAR-L fires 10 a second";
  EXPECT_LE(spent, 11);
  EXPECT_GE(sawTracer, spent - 1) << "every round drew its tracer";
  EXPECT_GE(maxCasings, 3) << "casings tumble out for a while";
  EXPECT_EQ(engine.liveObjectCount(), objectsBefore) << "every effect came from a pool";
  EXPECT_TRUE(shot) << picture;

  // Held on, the magazine runs dry and the reload starts by itself.
  for (int f = 0; f < 4 * 60 && !rifle->isReloading; ++f) frames(1);
  ASSERT_TRUE(rifle->isReloading);
  EXPECT_TRUE(log.contains("Reloading..."));
  const int empty = rifle->CurrentAmmo;
  EXPECT_LE(empty, 0);
  run(rifle->reloadTime - 0.1);
  EXPECT_TRUE(rifle->isReloading);
  EXPECT_EQ(rifle->CurrentAmmo, empty) << "no round during the reload";
  run(0.5);
  EXPECT_FALSE(rifle->isReloading);
  EXPECT_GT(rifle->CurrentAmmo, 20) << "a fresh magazine, already firing again";
  EXPECT_LT(rifle->CurrentAmmo, rifle->MaxAmmo);
  input.clearOverride("Horizontal_Aim");
  input.clearOverride("Vertical_Aim");
}

}  // namespace
}  // namespace wtest
