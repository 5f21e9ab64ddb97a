// Drawing a busy frame of the wave level (100 zombies in play, as many in view as the street shows,
// blood, tracers, casings, the interface over it) through the engine's renderer, against the very
// same SDL draw calls issued by a bare SDL program, in the same run, offscreen on SDL's software
// renderer; at 1920x1080, and at a small size where the engine's share is larger.
//
// The bare calls are the engine's own: this program defines the SDL render functions the engine
// calls, so each frame is first drawn through the engine with SDL left out while its calls are
// recorded (what, with which texture, vertices, colours, blend modes and clip rectangles). Then the
// same frame is drawn through the engine (timed; the recorder only forwards) and replayed from the
// record (timed): the difference is what the engine spends deciding what to draw (walking its
// renderers, matrices, culling, sorting, lights, batching, laying out the interface). A dry pass,
// the engine with SDL left out, shows that work on its own: on a phone, where the GPU fills the
// pixels, it is most of what a frame's drawing costs the CPU.
//
// The soldier holds the trigger of a belt-fed gun that never runs dry into a crowd 0.3 m apart:
// packed much closer, the ragdolls pile into a heap whose physics takes a second a frame.
//
//   frame_draw_bench [--frames N] [--zombies N] [--size WxH[,WxH...]] [--settle SECONDS]
//                    [--spacing METRES] [--first METRES] [--weapon NAME] [--rate ROUNDS_PER_SECOND]
//                    [--stage level|road] [--shot PATH.png] [--plain-shot PATH.png] [--breakdown] [--walk]
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../tests/perf/series.h"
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

// The SDL functions the engine draws with: recorded while asked, forwarded unless told not to.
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
void replay(SDL_Renderer* r, const Recorder& rec, size_t first = 0, size_t last = SIZE_MAX) {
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
  last = std::min(last, rec.calls.size());
  for (size_t i = first; i < last; ++i) {
    const Call& c = rec.calls[i];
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

using perf::Clock;
using perf::ms;
using perf::Series;

struct Size {
  int width, height;
};

struct Options {
  int frames = 30;
  int zombies = 100;
  std::vector<Size> sizes = {{1920, 1080}, {640, 360}};
  double settle = 2;
  float spacing = 0.3f;
  float firstX = 3.0f;
  perf::Stage stage = perf::Stage::WaveLevel;
  std::string weapon = "M249";  // a long belt: the trigger is held without a reload
  float rate = 30;              // rounds a second: one every other frame, blood all along the crowd
  const char* shot = nullptr;
  const char* plainShot = nullptr;
  bool breakdown = false;
  bool walk = false;  // the soldier walks to and fro during the timed frames: the camera moves
};

std::vector<Size> parseSizes(const char* s) {
  std::vector<Size> out;
  for (const char* p = s; *p;) {
    Size z{};
    int used = 0;
    if (std::sscanf(p, "%dx%d%n", &z.width, &z.height, &used) != 2 || z.width <= 0 || z.height <= 0) break;
    out.push_back(z);
    p += used;
    if (*p == ',') ++p;
  }
  return out;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto next = [&] { return ++i, v; };
    if (!std::strcmp(a, "--frames") && v) {
      o.frames = std::max(1, std::atoi(next()));
    } else if (!std::strcmp(a, "--zombies") && v) {
      o.zombies = std::max(1, std::atoi(next()));
    } else if (!std::strcmp(a, "--size") && v) {
      o.sizes = parseSizes(next());
      if (o.sizes.empty()) return false;
    } else if (!std::strcmp(a, "--settle") && v) {
      o.settle = std::max(0.0, std::atof(next()));
    } else if (!std::strcmp(a, "--spacing") && v) {
      o.spacing = std::max(0.05f, static_cast<float>(std::atof(next())));
    } else if (!std::strcmp(a, "--first") && v) {
      o.firstX = std::max(0.5f, static_cast<float>(std::atof(next())));
    } else if (!std::strcmp(a, "--stage") && v) {
      const char* s = next();
      if (!std::strcmp(s, "level")) {
        o.stage = perf::Stage::WaveLevel;
      } else if (!std::strcmp(s, "road")) {
        o.stage = perf::Stage::LongRoad;
      } else {
        return false;
      }
    } else if (!std::strcmp(a, "--weapon") && v) {
      o.weapon = next();
    } else if (!std::strcmp(a, "--rate") && v) {
      o.rate = std::max(1.0f, static_cast<float>(std::atof(next())));
    } else if (!std::strcmp(a, "--walk")) {
      o.walk = true;
    } else if (!std::strcmp(a, "--breakdown")) {
      o.breakdown = true;
    } else if (!std::strcmp(a, "--plain-shot") && v) {
      o.plainShot = next();
    } else if (!std::strcmp(a, "--shot") && v) {
      o.shot = next();
    } else {
      return false;
    }
  }
  return true;
}

// Where a frame goes: each draw call of the record replayed on its own, flushed and timed (the best
// of a few tries), summed by what it draws (the sprite's path, or the kind of call).
void breakdown(eng::Renderer& renderer, SDL_Renderer* r, const Recorder& rec) {
  NF_REAL(SDL_RenderFlush);
  std::vector<std::pair<SDL_Texture*, std::string>> names;
  for (const std::string& file : eng::Resources::list("sprites", ".svg", true)) {
    std::string rel = file.substr(8, file.size() - 8 - 4);
    if (const eng::Sprite* sp = renderer.sprite(rel); sp && sp->texture) names.emplace_back(sp->texture, rel);
  }
  auto nameOf = [&](const Call& c) -> std::string {
    std::string op = c.op == Op::Geometry ? "geometry" : c.op == Op::Copy ? "copy" : c.op == Op::CopyExF ? "copy-ex" : "fill";
    if (!c.texture) return op + " (untextured)";
    for (auto& [t, n] : names)
      if (t == c.texture) return op + " " + n;
    int w = 0, h = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    return op + " texture " + std::to_string(w) + "x" + std::to_string(h);
  };
  struct Sum {
    std::string name;
    double ms = 0;
    int calls = 0;
  };
  std::vector<Sum> sums;
  double total = 0;
  for (size_t i = 0; i < rec.calls.size(); ++i) {
    const Call& c = rec.calls[i];
    const bool draws = c.op == Op::Geometry || c.op == Op::Copy || c.op == Op::CopyExF || c.op == Op::FillRect;
    if (!draws) {
      replay(r, rec, i, i + 1);
      continue;
    }
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
      real_SDL_RenderFlush(r);
      auto t0 = Clock::now();
      replay(r, rec, i, i + 1);
      real_SDL_RenderFlush(r);
      best = std::min(best, ms(t0, Clock::now()));
    }
    total += best;
    std::string n = nameOf(c);
    auto it = std::find_if(sums.begin(), sums.end(), [&](const Sum& s) { return s.name == n; });
    if (it == sums.end()) it = sums.insert(sums.end(), Sum{n});
    it->ms += best;
    ++it->calls;
  }
  std::sort(sums.begin(), sums.end(), [](const Sum& a, const Sum& b) { return a.ms > b.ms; });
  std::printf("  where the last frame goes, each draw call flushed and timed on its own: %.3f ms\n", total);
  for (size_t i = 0; i < sums.size() && i < 400; ++i)
    std::printf("    %8.3f ms %5d calls  %s\n", sums[i].ms, sums[i].calls, sums[i].name.c_str());
}

struct Result {
  Series engine, bare, dry;
  double setupMs = 0, settleMs = 0;
  int64_t calls = 0, vertices = 0, sprites = 0, culled = 0, particles = 0, lines = 0, batches = 0, baked = 0, rebaked = 0;
  int inPlay = 0;
};

// One size: the scene is built, played for a while so the street is busy, then frame after frame
// the game advances once and its frame is drawn three ways.
bool run(const Options& o, Size size, bool shoot, Result& res) {
  perf::WaveConfig cfg;
  cfg.stage = o.stage;
  cfg.zombies = o.zombies;
  cfg.firstX = o.firstX;
  cfg.spacing = o.spacing;
  cfg.weapon = o.weapon;
  cfg.shotsPerSecond = o.rate;
  cfg.screenWidth = size.width;
  cfg.screenHeight = size.height;
  auto t0 = Clock::now();
  perf::WaveScene scene(cfg);
  if (!scene.drawing()) {
    std::fprintf(stderr, "frame_draw_bench: no offscreen renderer at %dx%d\n", size.width, size.height);
    return false;
  }
  eng::Renderer& renderer = eng::Renderer::of(scene.engine);
  SDL_Renderer* sdl = renderer.sdl();
  auto t1 = Clock::now();
  res.setupMs = ms(t0, t1);
  // The belt never runs out, so every frame of the run is one of steady fire.
  auto play = [&scene] {
    scene.frame();
    if (game::PlayerShoot* w = scene.weapon()) w->CurrentAmmo = std::max(w->CurrentAmmo, w->MaxAmmo);
  };
  for (int i = 0; i < static_cast<int>(o.settle * 60); ++i) play();
  renderer.drawFrame();  // every sprite rasterised, every scratch buffer grown
  res.settleMs = ms(t1, Clock::now());

  for (int f = 0; f < o.frames; ++f) {
    if (o.walk) scene.walk((f / 30) % 2 ? -1.0f : 1.0f);
    play();
    // The engine first, as a game draws a frame it has just played: whatever the renderer makes
    // again because the frame changed (the software renderer's lit copies) is paid here.
    g_rec.forward = true;
    auto e0 = Clock::now();
    renderer.drawFrame();
    res.engine.v.push_back(ms(e0, Clock::now()));
    const eng::RenderStats st = renderer.stats();
    // The record: the same frame drawn through SDL's calls alone (the renderer's own faster ways
    // off), SDL left out: what a bare SDL program of this frame calls.
    renderer.setFastPaths(false);
    g_rec.clear();
    g_rec.on = true;
    g_rec.forward = false;
    renderer.drawFrame();
    g_rec.on = false;
    // The engine's own work alone: what it spends deciding what to draw.
    auto d0 = Clock::now();
    renderer.drawFrame();
    res.dry.v.push_back(ms(d0, Clock::now()));
    renderer.setFastPaths(true);
    g_rec.forward = true;
    auto b0 = Clock::now();
    replay(sdl, g_rec);
    res.bare.v.push_back(ms(b0, Clock::now()));
    res.calls += static_cast<int64_t>(g_rec.calls.size());
    res.vertices += static_cast<int64_t>(g_rec.vertices.size());
    res.baked += st.baked;
    res.rebaked += st.rebaked;
    res.sprites += st.sprites;
    res.culled += st.culled;
    res.particles += st.particles;
    res.lines += st.lines;
    res.batches += st.batches;
  }
  res.inPlay = scene.inPlay();
  if (o.breakdown) breakdown(renderer, sdl, g_rec);
  if (shoot && o.shot && !renderer.screenshot(o.shot))
    std::fprintf(stderr, "frame_draw_bench: the screenshot could not be written to %s\n", o.shot);
  if (shoot && o.plainShot) {
    // The same frame through SDL's calls alone: set beside --shot to judge the faster ways.
    renderer.setFastPaths(false);
    if (!renderer.screenshot(o.plainShot))
      std::fprintf(stderr, "frame_draw_bench: the screenshot could not be written to %s\n", o.plainShot);
    renderer.setFastPaths(true);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: frame_draw_bench [--frames N] [--zombies N] [--size WxH[,WxH...]] [--settle SECONDS]\n"
                 "                        [--spacing METRES] [--first METRES] [--weapon NAME] [--rate ROUNDS_PER_SECOND]\n"
                 "                        [--stage level|road] [--shot PATH.png] [--plain-shot PATH.png] [--breakdown] [--walk]\n");
    return 2;
  }
  eng::log::setEcho(false);
  std::printf("frame_draw_bench: the wave level, %d zombies in play %.2f m apart, %d frames a size after %.1f s of play,\n"
              "offscreen on SDL's software renderer, %u cores\n",
              o.zombies, o.spacing, o.frames, o.settle, std::thread::hardware_concurrency());
  bool ok = true;
  for (size_t i = 0; i < o.sizes.size(); ++i) {
    const Size size = o.sizes[i];
    Result r;
    if (!run(o, size, i == 0, r)) {
      ok = false;
      continue;
    }
    const double n = o.frames;
    const double e = r.engine.mean(), b = r.bare.mean();
    const double e99 = r.engine.percentile(0.99), b99 = r.bare.percentile(0.99);
    std::printf("\n%dx%d (built in %.1f s, played and warmed in %.1f s, %d zombies in play at the end)\n", size.width,
                size.height, r.setupMs / 1000, r.settleMs / 1000, r.inPlay);
    std::printf("  a frame: %.0f sprites drawn, %.0f culled, %.0f particles, %.1f lines, %.0f geometry batches,\n"
                "           %.0f SDL calls, %.0f vertices\n",
                r.sprites / n, r.culled / n, r.particles / n, r.lines / n, r.batches / n, r.calls / n, r.vertices / n);
    std::printf("           %.1f large sprites as lit copies, %.1f of them made again (in part or whole)\n", r.baked / n,
                r.rebaked / n);
    std::printf("                      mean ms    p99 ms\n");
    std::printf("  engine renderer   %9.3f %9.3f\n", e, e99);
    std::printf("  bare SDL calls    %9.3f %9.3f\n", b, b99);
    std::printf("  ratio engine/bare %9.3f %9.3f   (target: at most 1.30)\n", b > 0 ? e / b : 0.0, b99 > 0 ? e99 / b99 : 0.0);
    std::printf("  the engine alone, SDL left out: %.3f ms mean, %.3f ms p99\n", r.dry.mean(), r.dry.percentile(0.99));
  }
  if (o.shot) std::printf("\nthe last frame at %dx%d: %s\n", o.sizes[0].width, o.sizes[0].height, o.shot);
  return ok ? 0 : 1;
}
