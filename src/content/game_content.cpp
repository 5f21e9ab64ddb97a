#include "content/game_content.h"
#include "content/ui_test_scene.h"
#include "content/demo_scene.h"
#include "content/soldier/soldier_content.h"

#include "engine/core/core.h"
#include "game/core/Roster.h"

namespace content {

void registerContent(eng::Engine& engine) {
  game::registerLayers(engine);
  auto& scenes = engine.scenes();
  scenes.clear();
  scenes.add("Menu", [] { eng::Object::create("Menu"); });
  scenes.add("Wave_Level", [] { eng::Object::create("Wave_Level"); });
  scenes.add("Base_v1", [] { eng::Object::create("Base_v1"); });
  scenes.add("Demo", buildDemoScene);
  scenes.add("UI_Test", buildUiTestScene);
  scenes.add("Soldier_Test", soldier::buildSoldierTestScene);
}

}  // namespace content
