/*
 * Starts a scene load and follows it from a routine that runs one step a frame, feeding the
 * progress to a slider and a label, each skipped when unset.
 */
#include "game/ui/LevelLoader.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

LevelLoader::LevelLoader() {
  exposeArg("LoadLevel", [this](const eng::MethodArg& a) {
    // A float argument is cut towards zero, so 2.9 loads scene 2.
    if (const int* i = std::get_if<int>(&a)) LoadLevel(*i);
    else if (const float* f = std::get_if<float>(&a)) LoadLevel(static_cast<int>(*f));
  });
}

void LevelLoader::LoadLevel(int sceneIndex) { startRoutine(LoadAsynchronously(sceneIndex)); }

eng::Routine LevelLoader::LoadAsynchronously(int sceneIndex) {
  auto operation = object()->engine().scenes().loadAsync(sceneIndex);
  if (eng::Object* screen = loadingScreen.get()) screen->setActive(true);
  while (!operation->isDone) {
    // Progress 0.9 already reads as full: 0.45 gives 0.5, shown as "50%", and anything above 0.9
    // is clamped to 1.
    float p = std::clamp(operation->progress / 0.9f, 0.0f, 1.0f);
    if (eng::Slider* s = slider.get()) s->setValue(p);
    // Plain number text: "33.3333%", "100%".
    if (eng::Text* t = progressText.get()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g%%", p * 100.0f);
      t->text = buf;
    }
    co_await eng::NextFrame();
  }
}

}  // namespace game
