#pragma once
// Registers the game's scenes (the build list) and templates with an engine.
namespace eng {
class Engine;
}

namespace content {

// Build list: 0 the menu, 1 the wave level, 2 "Base_v1".
void registerContent(eng::Engine& engine);

// The local advertising service with the game's house cards (tips about the game itself).
void installLocalAdverts(eng::Engine& engine);

}  // namespace content
