#pragma once

#include <string>

struct SDL_Window;

namespace eng {

// Gives a window the game's icon, drawn from an SVG asset (relative to the asset root) at `size` px.
// A missing or unreadable icon is logged and leaves the system's default.
bool setWindowIcon(SDL_Window* window, const std::string& svgAsset, int size = 64);

}  // namespace eng
