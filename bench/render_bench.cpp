// Draws 2,000 rotated sprites through the engine's renderer and the same quads through bare SDL
// calls, offscreen at 1920x1080 on SDL's software renderer, and prints both and their ratio.
//
//   render_bench [--frames N] [--sprites N] [--size WxH]
//
// The bare baselines get everything precomputed except what any SDL program must do per quad:
// one SDL_RenderCopyExF each, or the four corners and one SDL_RenderGeometry each. The engine
// path pays for walking its sprite renderers, their world matrices, culling, sorting, lighting
// and batching on top.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Quad {
  int sprite;  // index into the sprite paths
  float x, y;  // world position
  float angle;  // degrees
  float spin;   // degrees per frame
};

const char* kSprites[] = {"zombie/walker_a/torso", "zombie/walker_a/head", "zombie/brute/torso",
                          "props/barrel"};
constexpr int kSpriteKinds = 4;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 120, count = 2000, width = 1920, height = 1080;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--sprites")) count = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
  }
  eng::log::setEcho(false);

  eng::Engine engine;
  eng::Renderer& renderer = eng::Renderer::of(engine);
  if (!renderer.open(nullptr, width, height)) {
    std::fprintf(stderr, "render_bench: no offscreen renderer\n");
    return 1;
  }
  SDL_Renderer* sdl = renderer.sdl();

  // The scene: one camera, count sprites spread over the view, each turning at its own speed.
  eng::Object* camObj = eng::Object::create("Main Camera");
  camObj->setTag("MainCamera");
  auto* cam = camObj->addComponent<eng::Camera>();
  cam->orthographicSize = 5;
  const float halfH = cam->halfHeight(), halfW = cam->halfWidth();

  eng::Random rng(1234);
  std::vector<Quad> quads(static_cast<size_t>(count));
  std::vector<eng::Transform*> transforms;
  std::vector<const eng::Sprite*> sprites;
  for (const char* p : kSprites) {
    const eng::Sprite* s = renderer.sprite(p);
    if (!s || !s->texture) {
      std::fprintf(stderr, "render_bench: sprite %s is missing\n", p);
      return 1;
    }
    sprites.push_back(s);
  }
  for (int i = 0; i < count; ++i) {
    Quad& q = quads[static_cast<size_t>(i)];
    q.sprite = rng.range(0, kSpriteKinds);
    q.x = rng.range(-halfW, halfW);
    q.y = rng.range(-halfH, halfH);
    q.angle = rng.range(0.0f, 360.0f);
    q.spin = rng.range(-3.0f, 3.0f);
    eng::Object* o = eng::Object::create("Sprite");
    o->transform().setPosition(eng::Vec3(q.x, q.y, 0));
    o->transform().setEulerAngles(eng::Vec3(0, 0, q.angle));
    auto* sr = o->addComponent<eng::SpriteRenderer>();
    sr->sprite = kSprites[q.sprite];
    transforms.push_back(&o->transform());
  }
  const float ppu = cam->pixelsPerUnit();
  const float cx = width * 0.5f, cy = height * 0.5f;

  auto turn = [&](int frame) {
    for (int i = 0; i < count; ++i) {
      Quad& q = quads[static_cast<size_t>(i)];
      float a = q.angle + q.spin * static_cast<float>(frame);
      transforms[static_cast<size_t>(i)]->setEulerAngles(eng::Vec3(0, 0, a));
    }
  };

  auto clear = [&] {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0x0f, 0x16, 0x26, 255);
    SDL_RenderClear(sdl);
  };

  // Bare SDL, one SDL_RenderCopyExF per quad about its pivot.
  auto bareCopyEx = [&](int frame) {
    clear();
    for (const Quad& q : quads) {
      const eng::Sprite* s = sprites[static_cast<size_t>(q.sprite)];
      float k = ppu / s->pixelsPerUnit;
      SDL_FRect dst{cx + q.x * ppu - s->pivot.x * k, cy - q.y * ppu - s->pivot.y * k, s->width * k, s->height * k};
      SDL_FPoint centre{s->pivot.x * k, s->pivot.y * k};
      double a = -(q.angle + q.spin * static_cast<float>(frame));
      SDL_RenderCopyExF(sdl, s->texture, nullptr, &dst, a, &centre, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(sdl);
  };

  // Bare SDL, the four corners and one SDL_RenderGeometry per quad.
  auto bareGeometry = [&](int frame) {
    clear();
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const Quad& q : quads) {
      const eng::Sprite* s = sprites[static_cast<size_t>(q.sprite)];
      float k = ppu / s->pixelsPerUnit;
      float a = (q.angle + q.spin * static_cast<float>(frame)) * eng::kDeg2Rad;
      float c = std::cos(a), sn = std::sin(a);
      float x0 = -s->pivot.x * k, x1 = (s->width - s->pivot.x) * k;
      float y0 = -s->pivot.y * k, y1 = (s->height - s->pivot.y) * k;  // screen y down
      float px = cx + q.x * ppu, py = cy - q.y * ppu;
      auto corner = [&](float lx, float ly, float u, float v) {
        // Counter-clockwise in the world is clockwise on a y-down screen.
        return SDL_Vertex{{px + lx * c + ly * sn, py - lx * sn + ly * c}, {255, 255, 255, 255}, {u, v}};
      };
      SDL_Vertex v[4] = {corner(x0, y0, 0, 0), corner(x1, y0, 1, 0), corner(x1, y1, 1, 1), corner(x0, y1, 0, 1)};
      SDL_RenderGeometry(sdl, s->texture, v, 4, idx, 6);
    }
    SDL_RenderFlush(sdl);
  };

  auto engineDraw = [&](int frame) {
    turn(frame);  // outside the timing below would hide the matrix work the draw does lazily
    auto t0 = Clock::now();
    renderer.drawFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };

  // Warm up every path once (textures uploaded, scratch buffers grown), then interleave runs so
  // that any drift of the machine hits all three alike.
  bareCopyEx(0);
  bareGeometry(0);
  engineDraw(0);
  std::vector<double> tEngine, tCopyEx, tGeometry;
  for (int f = 1; f <= frames; ++f) {
    tEngine.push_back(engineDraw(f));
    auto t0 = Clock::now();
    bareCopyEx(f);
    tCopyEx.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    t0 = Clock::now();
    bareGeometry(f);
    tGeometry.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const eng::RenderStats& st = renderer.stats();
  double e = median(tEngine), ce = median(tCopyEx), ge = median(tGeometry);
  double bare = std::min(ce, ge);
  std::printf("render_bench: %d rotated sprites, %dx%d offscreen (software), %d frames, median ms per frame\n",
              count, width, height, frames);
  std::printf("  engine renderer             %8.3f ms  (%d drawn, %d culled, %d batches)\n", e, st.sprites, st.culled,
              st.batches);
  std::printf("  bare SDL_RenderCopyExF      %8.3f ms  ratio engine/bare %.3f\n", ce, e / ce);
  std::printf("  bare SDL_RenderGeometry     %8.3f ms  ratio engine/bare %.3f\n", ge, e / ge);
  std::printf("  ratio to the faster bare path: %.3f (target at most 1.3)\n", e / bare);
  return 0;
}
