#pragma once
// A small offscreen world for render tests: sprites written to a temporary asset folder, a camera
// at the origin that shows 100 screen pixels per world unit, and pixel probes in world units.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_info.h"

namespace rtest {

namespace fs = std::filesystem;

// A plain rectangle sprite of the given reference size, colour and pivot.
inline std::string rectSvg(int w, int h, const char* fill, const char* pivot) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\" data-pivot=\"" + pivot + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>\n";
}

struct Rgb {
  int r, g, b;
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 400;  // square target; camera size 2 -> 100 px per unit

  void SetUp() override {
    root_ = fs::temp_directory_path() / ("nf_render_test_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sprites" / "test");
    write("test/red_bar", rectSvg(100, 50, "#ff0000", "0 25"));  // 1 x 0.5 units, pivot at the left middle
    write("test/white", rectSvg(100, 100, "#ffffff", "50 50"));
    write("test/blue", rectSvg(100, 100, "#0000ff", "50 50"));
    oldRoot_ = eng::Resources::assetRoot();
    eng::Resources::setAssetRoot(root_.string());
    eng::clearSpriteInfoCache();
    renderer = &eng::Renderer::of(engine);
    ASSERT_TRUE(renderer->open(nullptr, kSize, kSize));
    eng::Object* cam = eng::Object::create("Main Camera");
    cam->setTag("MainCamera");
    camera = cam->addComponent<eng::Camera>();
    camera->orthographicSize = 2;
    camera->backgroundColor = eng::Color(0, 0, 0, 1);
  }

  void TearDown() override {
    eng::Resources::setAssetRoot(oldRoot_);
    eng::clearSpriteInfoCache();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void write(const std::string& path, const std::string& svg) {
    std::ofstream(root_ / "sprites" / (path + ".svg")) << svg;
  }

  // Draws a frame and reads the pixel under a world point.
  Rgb at(float x, float y) {
    if (!drawn_) draw();
    eng::Vec2 s = camera->worldToScreen(eng::Vec3(x, y, 0));
    Uint32 px = 0;
    SDL_Rect r{static_cast<int>(s.x), static_cast<int>(s.y), 1, 1};
    SDL_RenderReadPixels(renderer->sdl(), &r, SDL_PIXELFORMAT_RGBA32, &px, 4);
    auto* b = reinterpret_cast<Uint8*>(&px);
    return {b[0], b[1], b[2]};
  }
  void draw() {
    renderer->drawFrame();
    drawn_ = true;
  }
  void redraw() { drawn_ = false; }
  // The whole target as RGBA bytes after a frame drawn with the renderer's own faster ways on or off.
  std::vector<Uint8> frameDrawn(bool fastPaths) {
    renderer->setFastPaths(fastPaths);
    renderer->drawFrame();
    std::vector<Uint8> px(static_cast<size_t>(kSize) * kSize * 4);
    SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kSize * 4);
    return px;
  }

  static bool isRed(const Rgb& c) { return c.r > 180 && c.g < 60 && c.b < 60; }
  static bool isBackground(const Rgb& c) { return c.r < 20 && c.g < 20 && c.b < 20; }

  eng::Engine engine;
  eng::Renderer* renderer = nullptr;
  eng::Camera* camera = nullptr;

 private:
  fs::path root_;
  std::string oldRoot_;
  bool drawn_ = false;
};

}  // namespace rtest
