#include "content/game_content.h"
#include "content/demo_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/soldier/soldier_content.h"
#include "content/ui_test_scene.h"

#include "engine/core/core.h"
#include "game/core/Roster.h"

namespace content {

void registerContent(eng::Engine& engine) {
  game::registerLayers(engine);
  auto& scenes = engine.scenes();
  scenes.clear();
  // The game: the title menu at index 0, the wave level at index 1, then the base.
  scenes.add(scenes::kMenuScene, scenes::buildMenuScene);
  scenes.add(scenes::kWaveLevel, scenes::buildWaveLevel);
  scenes.add(scenes::kBaseScene, scenes::buildBaseScene);
  // Test scenes, reachable with --scene.
  scenes.add("Demo", buildDemoScene);
  scenes.add("UI_Test", buildUiTestScene);
  scenes.add("Soldier_Test", soldier::buildSoldierTestScene);
}

}  // namespace content
