// The wave level: the road out of the base into the ruined outskirts at night. Zombies come from
// the far end in numbered waves; the barricade at the near end leads back to the base to resupply.
#include <algorithm>

#include "content/scenes/game_scenes.h"
#include "content/scenes/interface.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/scenery.h"
#include "content/soldier/soldier_content.h"
#include "content/weapons/weapon_content.h"
#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "engine/ui/button.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Level.h"
#include "game/economy/InternetCheck.h"
#include "game/economy/Reward_Advert_Button.h"
#include "game/ui/Level_Entry.h"
#include "game/ui/Modal_Pause.h"
#include "game/ui/Player_Relink.h"
#include "game/ui/UI_Manager.h"

namespace content::scenes {

namespace {

using eng::Object;
using eng::Vec3;

constexpr float kSpawnX = -9.0f;
constexpr float kExitX = -18.5f;
constexpr float kZombieSpawnX = 30.0f;

void outskirts(const Span& span) {
  buildBackdrop(span, SkyKind::Night);
  buildGround(span);
  // The base's edge: the barricade the soldier came through.
  prop("Sandbags", "props/sandbags", -15.2f, Order::Front);
  prop("Wire", "props/barbed_wire", -13.6f, Order::Front);
  prop("Barrier", "props/concrete_barrier", -16.6f, Order::Props);
  floodlight(-17.4f, false);
  // The road out.
  streetLamp(-5.5f, false);
  streetLamp(7.0f, true);
  streetLamp(19.5f, false);
  streetLamp(32.0f, true);
  prop("Barrel", "props/barrel", -1.8f, Order::Props);
  prop("Barrel_Blue", "props/barrel_blue", -1.2f, Order::Props);
  prop("Crate", "props/crate", 2.6f, Order::Props);
  prop("Burnt_Car", "scenery/burnt_car", 11.5f, Order::Backdrop);
  prop("Cone", "props/traffic_cone", 14.2f, Order::Props);
  prop("Rubble", "scenery/rubble", 16.4f, Order::Props);
  prop("Tyres", "props/tyre_stack", 24.0f, Order::Props);
  prop("Burnt_Car_2", "scenery/burnt_car", 27.5f, Order::Backdrop, 0, true);
  prop("Rubble_2", "scenery/rubble", 36.5f, Order::Props, 0, true);
  prop("Crate_Small", "props/crate_small", 30.4f, Order::Props);
  // A ledge and a scaffold plank over the road, above the zombies' heads.
  platform("scenery/platform", 3.8f, 2.7f);
  platform("scenery/platform_wood", 24.6f, 2.5f);
  // Signs hung from the lamps' arms: they swing and fall when shot.
  hangingSign(Vec3(8.2f, 3.0f, 0));
  hangingSign(Vec3(20.6f, 3.2f, 0));
  hangingSign(Vec3(33.1f, 3.0f, 0));
}

// How many zombies may be in play at once: the player's setting from the menu.
int allowedAtOnce() {
  int n = eng::Prefs::GetInt(game::PrefKeys::AllowedNumberofEnemy);
  if (n <= 0) n = game::PrefKeys::DefaultAllowedNumberofEnemy;
  return std::clamp(n, 1, 30);
}

}  // namespace

void buildWaveLevel() {
  registerSceneTemplates();
  const Span span{-20, 44, kSpawnX};

  buildKeptSoldier(Vec3(kSpawnX, 0, 0));
  // The companion walks in his footsteps from the same spot and fights beside him.
  content::soldier::CompanionOptions ally;
  ally.start = true;
  ally.targetPositionOnStart = true;
  ally.targetDistance = 1.5f;
  ally.targetDistanceY = true;
  ally.whatToHit = game::Layers::Mask(game::Layers::Enemy, game::Layers::Armor, game::Layers::Props, game::Layers::Ground);
  ally.penetrating_Power = 1;
  content::soldier::buildCompanion(Vec3(kSpawnX, 0, 0), ally);
  Object::create("Player_Relink")->addComponent<game::Player_Relink>();
  // The view looks up the road, where the zombies come from, whichever way the soldier faces.
  Object* cam = buildCameraRig(span, +1);
  auto* entry = Object::create("Level_Entry")->addComponent<game::Level_Entry>();
  entry->duringWave = true;
  entry->homeCanvas = game::UI_Manager::Controls;
  buildSpawnPoint(Vec3(kSpawnX, 0, 0));
  // The first run's controls chooser, the settings and the questions hold the waves still.
  Object::create("Modal_Pause")->addComponent<game::Modal_Pause>();

  // The wave manager turns this light darker wave by wave.
  eng::Light2D* light = buildGlobalLight(eng::Color(1, 1, 1), 0.92f);
  outskirts(span);

  content::zombies::WaveManagerSettings waves;
  waves.spawnPoints = {{kZombieSpawnX, content::zombies::spawnHeight(), 0}};
  waves.amountToPool = 5;
  waves.allowedEnemies = allowedAtOnce();
  waves.allowedCorpses = 12;
  waves.spawnTime = 1.4f;
  waves.globalLight = light;
  Object* manager = content::zombies::buildWaveManager(waves);
  manager->addComponent<game::Level>();
  content::zombies::buildBloodSystem();
  buildItemDatabase();
  content::weapons::buildEffectPools();
  content::weapons::buildGrenadePool();

  Object* ui = buildInterfaceRoot(false, cam);
  WaveReadouts readouts = buildWaveReadouts(ui);
  // The refills between waves, served by the run's one rewarded advert (the kept soldier's).
  readouts.ammo->object()->addComponent<game::Reward_Advert_Button>()->option = 5;
  readouts.health->object()->addComponent<game::Reward_Advert_Button>()->option = 6;
  // The resupply request goes to the run's one connectivity check (on the kept HUD), found at the tap.
  readouts.resupply->onClick.set([] {
    if (auto* check = eng::Engine::current().findObjectOfType<game::InternetCheck>()) check->Check_Internet();
  });
  content::zombies::buildDeathScreen();
  buildFadeOverlay(nullptr);
  buildLevelExit(kExitX, kBaseScene, "\u25C0 BASE  resupply", true);
}

}  // namespace content::scenes
