// Drawing one busy frame of the wave level (100 zombies in view, blood, tracers, casings, the
// interface over it) through the engine's renderer, against the very same SDL draw calls issued by
// a bare SDL program, in the same run, offscreen on SDL's software renderer.
//
// The bare calls are the engine's own: this program defines the SDL render functions the engine
// calls, so the calls of each frame's first drawing are recorded (what, with which texture,
// vertices, colours, blend modes and clip rectangles) and forwarded to SDL. The frame is then drawn
// again through the engine (timed; the recorder only forwards) and replayed from the record
// (timed): the difference is what the engine spends deciding what to draw (walking its renderers,
// matrices, culling, sorting, lights, batching, laying out the interface). A third pass draws
// through the engine with SDL left out altogether, which shows that work on its own: on a phone,
// where the GPU fills the pixels, it is most of what a frame's drawing costs the CPU.
//
//   frame_draw_bench [--frames N] [--zombies N] [--size WxH] [--settle SECONDS]
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "../tests/perf/wave_scene.h"
#include "engine/render/renderer.h"

namespace {

// ---- the recorder ----

enum class Op { Clear, DrawColor, DrawBlend, Clip, TexColor, TexAlpha, TexBlend, TexScale, Geometry, CopyExF, Copy,
                FillRect, Flush };

struct Call {
  Op op;
  SDL_Texture* texture = nullptr;
  int a = 0, b = 0, c = 0, d = 0;  // colours, modes, counts
  bool hasRect = false, hasSrc = false, hasCenter = false;
  SDL_Rect rect{}, src{};
  SDL_FRect frect{};
  SDL_FPoint center{};
  double angle = 0;
  size_t vertex = 0, index = 0;  // offsets into the frame's buffers
};

struct Recorder {
  bool on = false;
  bool forward = true;  // off: the engine's own work alone, SDL never called
  std::vector<Call> calls;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
  }
};
Recorder g_rec;

template <class F>
F real(const char* name) {
  static_assert(sizeof(F) == sizeof(void*));
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    std::fprintf(stderr, "frame_draw_bench: SDL has no %s\n", name);
    std::exit(1);
  }
  F f;
  std::memcpy(&f, &p, sizeof f);
  return f;
}

#define NF_REAL(name) static const auto real_##name = real<decltype(&name)>(#name)

}  // namespace

// The SDL functions the engine draws with: recorded while asked, always forwarded.
extern "C" {

int SDL_RenderClear(SDL_Renderer* r) {
  NF_REAL(SDL_RenderClear);
  if (g_rec.on) g_rec.calls.push_back({Op::Clear});
  if (!g_rec.forward) return 0;
  return real_SDL_RenderClear(r);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
  NF_REAL(SDL_SetRenderDrawColor);
  if (g_rec.on) {
    Call c{Op::DrawColor};
    c.a = cr, c.b = cg, c.c = cb, c.d = ca;
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
  NF_REAL(SDL_SetRenderDrawBlendMode);
  if (g_rec.on) {
    Call c{Op::DrawBlend};
    c.a = static_cast<int>(m);
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_SetRenderDrawBlendMode(r, m);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  NF_REAL(SDL_RenderSetClipRect);
  if (g_rec.on) {
    Call c{Op::Clip};
    c.hasRect = rect != nullptr;
    if (rect) c.rect = *rect;
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_RenderSetClipRect(r, rect);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
  NF_REAL(SDL_SetTextureColorMod);
  if (g_rec.on) {
    Call c{Op::TexColor, t};
    c.a = cr, c.b = cg, c.c = cb;
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_SetTextureColorMod(t, cr, cg, cb);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 ca) {
  NF_REAL(SDL_SetTextureAlphaMod);
  if (g_rec.on) {
    Call c{Op::TexAlpha, t};
    c.a = ca;
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_SetTextureAlphaMod(t, ca);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
  NF_REAL(SDL_SetTextureBlendMode);
  if (g_rec.on) {
    Call c{Op::TexBlend, t};
    c.a = static_cast<int>(m);
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_SetTextureBlendMode(t, m);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode m) {
  NF_REAL(SDL_SetTextureScaleMode);
  if (g_rec.on) {
    Call c{Op::TexScale, t};
    c.a = static_cast<int>(m);
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_SetTextureScaleMode(t, m);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  NF_REAL(SDL_RenderGeometry);
  if (g_rec.on) {
    Call c{Op::Geometry, t};
    c.a = nv;
    c.b = idx ? ni : 0;
    c.vertex = g_rec.vertices.size();
    c.index = g_rec.indices.size();
    g_rec.vertices.insert(g_rec.vertices.end(), v, v + nv);
    if (idx) g_rec.indices.insert(g_rec.indices.end(), idx, idx + ni);
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                      const SDL_FPoint* center, SDL_RendererFlip flip) {
  NF_REAL(SDL_RenderCopyExF);
  if (g_rec.on) {
    Call c{Op::CopyExF, t};
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    c.hasRect = dst != nullptr;
    if (dst) c.frect = *dst;
    c.hasCenter = center != nullptr;
    if (center) c.center = *center;
    c.angle = angle;
    c.a = static_cast<int>(flip);
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_RenderCopyExF(r, t, src, dst, angle, center, flip);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  NF_REAL(SDL_RenderCopy);
  if (g_rec.on) {
    Call c{Op::Copy, t};
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    c.hasRect = dst != nullptr;
    if (dst) c.rect = *dst;
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_RenderCopy(r, t, src, dst);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  NF_REAL(SDL_RenderFillRect);
  if (g_rec.on) {
    Call c{Op::FillRect};
    c.hasRect = rect != nullptr;
    if (rect) c.rect = *rect;
    g_rec.calls.push_back(c);
  }
  if (!g_rec.forward) return 0;
  return real_SDL_RenderFillRect(r, rect);
}

int SDL_RenderFlush(SDL_Renderer* r) {
  NF_REAL(SDL_RenderFlush);
  if (g_rec.on) g_rec.calls.push_back({Op::Flush});
  if (!g_rec.forward) return 0;
  return real_SDL_RenderFlush(r);
}

}  // extern "C"

namespace {

// The bare SDL program: the recorded frame's calls, straight to SDL.
void replay(SDL_Renderer* r, const Recorder& rec) {
  NF_REAL(SDL_RenderClear);
  NF_REAL(SDL_SetRenderDrawColor);
  NF_REAL(SDL_SetRenderDrawBlendMode);
  NF_REAL(SDL_RenderSetClipRect);
  NF_REAL(SDL_SetTextureColorMod);
  NF_REAL(SDL_SetTextureAlphaMod);
  NF_REAL(SDL_SetTextureBlendMode);
  NF_REAL(SDL_SetTextureScaleMode);
  NF_REAL(SDL_RenderGeometry);
  NF_REAL(SDL_RenderCopyExF);
  NF_REAL(SDL_RenderCopy);
  NF_REAL(SDL_RenderFillRect);
  NF_REAL(SDL_RenderFlush);
  for (const Call& c : rec.calls) {
    switch (c.op) {
      case Op::Clear: real_SDL_RenderClear(r); break;
      case Op::DrawColor:
        real_SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.a), static_cast<Uint8>(c.b), static_cast<Uint8>(c.c),
                                    static_cast<Uint8>(c.d));
        break;
      case Op::DrawBlend: real_SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(c.a)); break;
      case Op::Clip: real_SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr); break;
      case Op::TexColor:
        real_SDL_SetTextureColorMod(c.texture, static_cast<Uint8>(c.a), static_cast<Uint8>(c.b),
                                    static_cast<Uint8>(c.c));
        break;
      case Op::TexAlpha: real_SDL_SetTextureAlphaMod(c.texture, static_cast<Uint8>(c.a)); break;
      case Op::TexBlend: real_SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(c.a)); break;
      case Op::TexScale: real_SDL_SetTextureScaleMode(c.texture, static_cast<SDL_ScaleMode>(c.a)); break;
      case Op::Geometry:
        real_SDL_RenderGeometry(r, c.texture, rec.vertices.data() + c.vertex, c.a,
                                c.b ? rec.indices.data() + c.index : nullptr, c.b);
        break;
      case Op::CopyExF:
        real_SDL_RenderCopyExF(r, c.texture, c.hasSrc ? &c.src : nullptr, c.hasRect ? &c.frect : nullptr, c.angle,
                               c.hasCenter ? &c.center : nullptr, static_cast<SDL_RendererFlip>(c.a));
        break;
      case Op::Copy: real_SDL_RenderCopy(r, c.texture, c.hasSrc ? &c.src : nullptr, c.hasRect ? &c.rect : nullptr); break;
      case Op::FillRect: real_SDL_RenderFillRect(r, c.hasRect ? &c.rect : nullptr); break;
      case Op::Flush: real_SDL_RenderFlush(r); break;
    }
  }
}

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 120, zombies = 100, width = 1920, height = 1080;
  double settle = 6;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--zombies")) zombies = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    if (!std::strcmp(argv[i], "--settle")) settle = std::max(0.0, std::atof(argv[i + 1]));
  }
  eng::log::setEcho(false);

  // The wave level with the crowd packed close in front of the soldier, so the view is full.
  perf::WaveConfig cfg;
  cfg.stage = perf::Stage::WaveLevel;
  cfg.zombies = zombies;
  cfg.firstX = 1.5f;
  cfg.spacing = 0.14f;
  cfg.screenWidth = width;
  cfg.screenHeight = height;
  perf::WaveScene scene(cfg);
  if (!scene.drawing()) {
    std::fprintf(stderr, "frame_draw_bench: no offscreen renderer\n");
    return 1;
  }
  eng::Renderer& renderer = eng::Renderer::of(scene.engine);
  SDL_Renderer* sdl = renderer.sdl();
  for (int i = 0; i < static_cast<int>(settle * 60); ++i) scene.frame();
  renderer.drawFrame();  // every sprite rasterised, every scratch buffer grown

  std::vector<double> tEngine, tBare, tDry;
  size_t calls = 0, vertices = 0;
  int drawn = 0, culled = 0, particles = 0, batches = 0;
  for (int f = 0; f < frames; ++f) {
    scene.frame();
    g_rec.clear();
    g_rec.on = true;
    renderer.drawFrame();
    g_rec.on = false;
    // Alternate which goes first, so neither always finds the caches warmed by the other.
    auto engineDraw = [&] {
      auto t0 = Clock::now();
      renderer.drawFrame();
      tEngine.push_back(ms(t0, Clock::now()));
    };
    auto bareDraw = [&] {
      auto t0 = Clock::now();
      replay(sdl, g_rec);
      tBare.push_back(ms(t0, Clock::now()));
    };
    if (f % 2) {
      engineDraw();
      bareDraw();
    } else {
      bareDraw();
      engineDraw();
    }
    g_rec.forward = false;
    auto t0 = Clock::now();
    renderer.drawFrame();
    tDry.push_back(ms(t0, Clock::now()));
    g_rec.forward = true;
    calls += g_rec.calls.size();
    vertices += g_rec.vertices.size();
    const eng::RenderStats& st = renderer.stats();
    drawn += st.sprites;
    culled += st.culled;
    particles += st.particles;
    batches += st.batches;
  }
  if (const char* shot = std::getenv("NF_DRAW_BENCH_SHOT")) renderer.screenshot(shot);

  const double e = median(tEngine), b = median(tBare);
  std::printf("frame_draw_bench: the wave level, %d zombies, %dx%d offscreen (software), %d frames, %u cores\n", zombies,
              width, height, frames, std::thread::hardware_concurrency());
  std::printf("  per frame: %d sprites drawn, %d culled, %d particles, %d geometry batches, %zu SDL calls, %zu vertices\n",
              drawn / frames, culled / frames, particles / frames, batches / frames, calls / frames, vertices / frames);
  std::printf("  engine renderer   median %8.3f ms  mean %8.3f ms\n", e, mean(tEngine));
  std::printf("  bare SDL calls    median %8.3f ms  mean %8.3f ms\n", b, mean(tBare));
  std::printf("  ratio engine/bare %.3f (target at most 1.30)\n", b > 0 ? e / b : 0.0);
  std::printf("  the engine's own work, SDL left out: median %.3f ms  mean %.3f ms\n", median(tDry), mean(tDry));
  return 0;
}
