/*
 * Applies the layer names and collision table to the engine, and looks up tagged objects in the
 * current engine, giving null when none exists.
 */
#include "game/core/Roster.h"

#include "engine/physics/physics_world.h"

namespace game {

void registerLayers(eng::Engine& engine) {
  for (const Layers::Named& l : Layers::Game) engine.setLayerName(l.layer, l.name);
  auto& world = engine.subsystem<eng::PhysicsWorld>();
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) {
      // Either layer's row is enough to part a pair: Enemy's row omits Walker, but Walker's row
      // lists Enemy, so they pass.
      bool touch = true;
      for (const Layers::Apart& row : Layers::CollisionMatrix)
        if ((row.layer == a && (row.from & Layers::Mask(b))) || (row.layer == b && (row.from & Layers::Mask(a))))
          touch = false;
      // Only changes: each one refilters every collider in the world.
      if (world.layersCollide(a, b) != touch) world.setLayerCollision(a, b, touch);
    }
}

eng::Object* FindWithTag(std::string_view tag) {
  return eng::Engine::exists() ? eng::Engine::current().findWithTag(tag) : nullptr;
}

}  // namespace game
