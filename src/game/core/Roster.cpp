#include "game/core/Roster.h"

namespace game {

void registerLayers(eng::Engine& engine) {
  for (const Layers::Named& l : Layers::Game) engine.setLayerName(l.layer, l.name);
}

eng::Object* FindWithTag(std::string_view tag) {
  return eng::Engine::exists() ? eng::Engine::current().findWithTag(tag) : nullptr;
}

}  // namespace game
