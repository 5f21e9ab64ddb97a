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
  // Texture pixels per reference pixel: the texture is width x scale by height x scale.
  float scale = 1;

  // A named point, nullptr when the sprite has none of that name.
  const Vec2* point(const std::string& name) const {
    for (auto& [n, p] : points)
      if (n == name) return &p;
    return nullptr;
  }
  // A named point in the sprite's local units (y up, the pivot at the origin), as a child object
  // placed on the point would sit; (0, 0) when the sprite has no such point.
  Vec2 localPoint(const std::string& name) const {
    const Vec2* p = point(name);
    return p ? Vec2((p->x - pivot.x) / pixelsPerUnit, (pivot.y - p->y) / pixelsPerUnit) : Vec2(0, 0);
  }
};

struct RenderStats {
  int sprites = 0;    // sprites drawn last frame (after culling)
  int culled = 0;     // sprites skipped as off-screen
  int particles = 0;  // particles drawn
  int lines = 0;
  int batches = 0;    // geometry calls
  int baked = 0;      // large sprites drawn as lit copies (software renderer)
  int rebaked = 0;    // of those, copies made again (in part or whole) this frame
};

class Renderer : public Subsystem {
 public:
  Renderer();
  ~Renderer() override;

  // The renderer of an engine (made on first use).
  static Renderer& of(Engine& engine);

  // Opens on a window, or offscreen (software, RGBA32) when window is nullptr.
  bool open(SDL_Window* window, int width, int height);
  bool isOpen() const;
  SDL_Renderer* sdl() const;
  int width() const;
  int height() const;
  // The window's size changed (window: the size is read back from SDL; offscreen: the target and
  // its SDL renderer are made anew at this size, so textures others made on the old one are gone,
  // and generation() changes). Sprites are rasterised again at the new scale when next drawn.
  void resize(int width, int height);
  // Changes whenever the SDL renderer is made anew (open, offscreen resize).
  int generation() const;
  // Sprite textures are rasterised at height / 1080 of their reference size.
  float rasterScale() const;

  // Sprites by path under assets/sprites without the extension ("soldier/head"); nullptr when
  // missing (a missing sprite is logged once and drawn as nothing).
  const Sprite* sprite(const std::string& path);
  // Rasterises every sprite under assets/sprites/<folder> (all of them when empty) now rather
  // than on first use; returns how many loaded.
  int preload(const std::string& folder = "");

  // Overlays draw after the world, by ascending order (the interface).
  int addOverlay(int order, std::function<void(SDL_Renderer*)> draw);
  void removeOverlay(int id);

  // Draws the current frame (to the window or the offscreen target).
  void renderFrame();
  // Renders a frame and writes it as PNG.
  bool screenshot(const std::string& path);
  // Draws the frame without presenting it (the benchmark and screenshots use it).
  void drawFrame();

  const RenderStats& stats() const;

  // On SDL's software renderer the renderer takes its own faster ways (large sprites as lit
  // copies; triangles and halos written straight to the offscreen target). Off: everything goes
  // through SDL's calls, as on any renderer (the benchmark's baseline, and the tests that check
  // the fast ways draw the same picture). On by default.
  void setFastPaths(bool on);
  bool fastPaths() const;

  struct Impl;

 private:
  Impl* impl_;
};

// A texture of a surface's pixels for `r`: on SDL's software renderer RGBA32 and lockable, so the
// renderer's own ways can read it where SDL keeps it; SDL_CreateTextureFromSurface elsewhere.
// Blended. nullptr when it cannot be made.
SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* surface);

// Overlays draw their triangles through this instead of SDL_RenderGeometry: the same picture (the
// texture's or, untextured, the renderer's blend mode), drawn by the renderer's own faster ways
// while an engine renderer with fast paths draws its overlays on `r`; SDL's call otherwise.
int renderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                   int indexCount);

}  // namespace eng
