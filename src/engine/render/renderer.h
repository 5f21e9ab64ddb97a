#pragma once
// The SDL2 renderer of the engine: draws world sprites in sorting order through the main camera,
// then overlays (the interface) on top; renders offscreen when headless.
#include <functional>
#include <utility>
#include <vector>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

// A rasterised sprite: a texture with its pivot in pixels (from the SVG's data-pivot).
struct Sprite {
  std::string path;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels at the 1920x1080 reference (100 px per world unit)
  Vec2 pivot{0, 0};           // pixels from the top-left
  // Named points of the sprite (data-muzzle, data-ejector, ...), pixels from the top-left.
  std::vector<std::pair<std::string, Vec2>> points;
  float pixelsPerUnit = 100;
};

class Renderer : public Subsystem {
 public:
  Renderer();
  ~Renderer() override;

  // Opens on a window, or offscreen (software, RGBA32) when window is nullptr.
  bool open(SDL_Window* window, int width, int height);
  bool isOpen() const;
  SDL_Renderer* sdl() const;
  int width() const;
  int height() const;
  void resize(int width, int height);

  // Sprites by path under assets/sprites without the extension ("soldier/head"); nullptr when
  // missing (a missing sprite is logged once and drawn as nothing).
  const Sprite* sprite(const std::string& path);

  // Overlays draw after the world, by ascending order (the interface).
  int addOverlay(int order, std::function<void(SDL_Renderer*)> draw);
  void removeOverlay(int id);

  // Draws the current frame (to the window or the offscreen target).
  void renderFrame();
  // Renders a frame and writes it as PNG.
  bool screenshot(const std::string& path);

  struct Impl;

 private:
  Impl* impl_;
};

}  // namespace eng
