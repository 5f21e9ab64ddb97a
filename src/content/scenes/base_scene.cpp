// "Base_v1": the fortified base at the edge of the outskirts by the day's last light. The soldier
// starts here; the shop, the gun locker, the ammunition crate and the samples dispenser stand along
// the yard for the parts that serve them; weapons lie on the ground to pick up; the gate on the
// right leads out to the wave level.
#include <string>

#include "content/scenes/arsenal.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface.h"
#include "content/scenes/rewards_panel.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/scenery.h"
#include "content/weapons/weapon_content.h"
#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/core/Roster.h"
#include "game/economy/Ads_Initializer.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Interstitial_Ads.h"
#include "game/economy/Level.h"
#include "game/player/Game_Settings.h"
#include "game/ui/Base_Manager.h"
#include "game/ui/Level_Entry.h"
#include "game/ui/Player_Relink.h"
#include "game/ui/UI_Manager.h"

namespace content::scenes {

namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;
using M = game::UI_Manager;

constexpr float kSpawnX = -6.5f;
constexpr float kGateX = 28.5f;

constexpr float kShopX = -2.2f, kLockerX = 1.4f, kCrateX = 4.8f, kDispenserX = 8.4f;

// A counter of the base: its prop, and the trigger area in front of it where the soldier is served
// (returned: the counter's behaviour goes on it).
Object* counter(const char* name, const char* sprite, float x, const char* tag) {
  Object* o = prop(name, sprite, x, Order::Backdrop + 4);
  Object* area = Object::create(std::string(name) + "_Area", o);
  area->setLayer(game::Layers::Interactive);
  area->transform().setPosition(Vec3(x, 1.0f, 0));
  area->addComponent<eng::BoxCollider2D>(Vec2(2.2f, 2.0f))->setTrigger(true);
  if (tag) area->setTag(tag);
  return area;
}

ArsenalCounters yard(const Span& span, eng::Light2D* light) {
  (void)light;
  buildBackdrop(span, SkyKind::Dusk);
  buildGround(span, "scenery/ground_base");
  floodlight(-12.5f, false);
  floodlight(17.6f, true);
  prop("Container_Green", "props/container", -8.6f, Order::Backdrop);
  prop("Generator", "props/generator", -11.0f, Order::Props);
  prop("Jerrycan", "props/jerrycan", -10.0f, Order::Props);
  ArsenalCounters c{};
  c.shop = counter("Shop_Counter", "props/counter_shop", kShopX, game::Tags::Shop);
  c.locker = counter("Gun_Locker", "props/counter_gun_locker", kLockerX, game::Tags::Gun_Locker);
  c.crate = counter("Ammo_Crate", "props/counter_ammo", kCrateX, nullptr);
  c.dispenser = counter("Samples_Dispenser", "props/counter_samples", kDispenserX, nullptr);
  prop("Container_Red", "props/container_red", 13.6f, Order::Backdrop);
  prop("Sandbags", "props/sandbags", 11.4f, Order::Front);
  prop("Crates", "props/crate", 16.3f, Order::Props);
  prop("Crate_Small", "props/crate_small", 16.9f, Order::Props);
  prop("Tyres", "props/tyre_stack", 18.6f, Order::Props);
  for (float x = 20.0f; x <= 26.0f; x += 2.0f) prop("Fence", "props/fence", x, Order::Backdrop);
  prop("Gate_Barrier", "props/concrete_barrier", 27.0f, Order::Front);
  prop("Gate_Wire", "props/barbed_wire", 25.3f, Order::Front);
  return c;
}

// Weapons lying in the yard: a rifle and a pistol by the spawn, a sub-machine gun by the gate.
void weaponsOnTheGround() {
  struct Drop {
    const char* weapon;
    float x;
  };
  for (const Drop& d : {Drop{"AKM", -5.3f}, Drop{"M9_Berretta", -3.6f}, Drop{"MP5", 19.5f}})
    eng::Templates::instantiate(d.weapon, Vec3(d.x, 0.4f, 0), eng::Quat(1, 0, 0, 0));
}

Object* baseInterface(Object* cam) {
  Object* root = buildInterfaceRoot(true, cam);

  BaseMenu menu = buildBaseMenu(root);
  menu.deploy->onClick.setMethod(cam, "Start_Load", 1);
  menu.explore->onClick.setMethod(cam, "Activate_Canvas", M::Controls);
  menu.shop->onClick.setMethod(cam, "Activate_Canvas", M::Shop);
  menu.locker->onClick.setMethod(cam, "Activate_Canvas", M::Inventory);
  menu.workshop->onClick.setMethod(cam, "Activate_Canvas", M::Workshop);
  menu.workshop->onClick.addMethod(cam, "Activate_Workshop");
  menu.outfit->onClick.setMethod(cam, "Activate_Canvas", M::Customization);
  menu.settings->onClick.setMethod(cam, "Activate_Canvas", M::Settings);

  // Beside the settings: the daily weapon and the boosts, over the menu until closed.
  RewardsPanel rewards = buildRewardsPanel(root);
  eng::Button* open = menuButton("Rewards_Button", menu.canvas->object(), eng::Anchor::BottomRight, {-554, 336},
                                 "REWARDS", false, {290, 104});
  eng::Ref<eng::Canvas> rewardsCanvas = rewards.canvas;
  open->onClick.set([rewardsCanvas] {
    if (eng::Canvas* c = rewardsCanvas.get()) c->setEnabled(true);
  });
  auto closeRewards = [rewardsCanvas] {
    if (eng::Canvas* c = rewardsCanvas.get()) c->setEnabled(false);
  };
  rewards.back->onClick.set(closeRewards);
  // BASE MENU stays above the panel (with the balances): it means "back to the menu" there too.
  if (Object* baseMenu = root->findChild("Status_Bar/Menu_Button"))
    if (auto* b = baseMenu->getComponent<eng::Button>()) b->onClick.add(closeRewards);

  SettingsScreen settings = buildSettingsScreen(root, false);
  eng::Button* controls = menuButton("Controls_Button", settings.schemes, eng::Anchor::Top, {0, -40},
                                     "CHOOSE CONTROLS", false, {560, 110});
  controls->onClick.set([] {
    if (game::Game_Settings* s = game::Game_Settings::SharedInstance.get()) s->enableCanvas();
  });
  settings.back->onClick.setMethod(cam, "Activate_Settings_Canvas");

  OutfitScreen outfit = buildOutfitScreen(root);
  outfit.back->onClick.setMethod(cam, "Activate_Canvas", M::MainMenu);

  WorkshopScreen workshop = buildWorkshopScreen(root);
  workshop.back->onClick.setMethod(cam, "Disable_Workshop");
  workshop.back->onClick.addMethod(cam, "Activate_Canvas", M::MainMenu);
  auto* flow = cam->getComponent<game::UI_Manager>();
  for (Object* list : workshop.lists) flow->Workshop_Buttons.emplace_back(list);
  flow->Workshop_Line = workshop.line;
  return root;
}

}  // namespace

void buildBaseScene() {
  registerSceneTemplates();
  const Span span{-14, 30, kSpawnX};

  buildKeptSoldier(Vec3(kSpawnX, 0, 0));
  Object::create("Player_Relink")->addComponent<game::Player_Relink>();
  Object* cam = buildCameraRig(span, 0);
  auto* entry = Object::create("Level_Entry")->addComponent<game::Level_Entry>();
  entry->duringWave = false;
  buildSpawnPoint(Vec3(kSpawnX, 0, 0));

  eng::Light2D* light = buildGlobalLight(eng::Color(1.0f, 0.9f, 0.8f), 1.0f);
  const ArsenalCounters counters = yard(span, light);
  weaponsOnTheGround();

  Object* manager = Object::create("Enemy Manager");
  manager->setTag(game::Tags::Enemy_Manager);
  manager->addComponent<game::Dollars_Handler>();
  manager->addComponent<game::Level>();
  Object* adverts = Object::create("Ads_Controller");
  adverts->setTag(game::Tags::Ads_Controller);
  adverts->addComponent<game::Ads_Initializer>();
  adverts->addComponent<game::Interstitial_Ads>();
  auto* base = Object::create("Base_Manager")->addComponent<game::Base_Manager>();
  base->Global_Lighting = light;
  buildItemDatabase();
  content::weapons::buildEffectPools();

  buildArsenal(baseInterface(cam), cam, counters);
  // No zombie comes into the base, but a soldier can arrive through the gate already dying.
  content::zombies::buildDeathScreen();
  buildFadeOverlay(nullptr);
  buildLevelExit(kGateX, kWaveLevel, "OUTSKIRTS \u25B6", false);
}

}  // namespace content::scenes
