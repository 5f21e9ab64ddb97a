#include "engine/render/renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/render_geometry.h"
#include "engine/render/render_world.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_bake.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/soft_raster.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

constexpr float kReferenceHeight = 1080.0f;

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color toSdl(const Vec4& c) { return {channel(c.x), channel(c.y), channel(c.z), channel(c.w)}; }

Vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The view of the main camera: world -> screen is screen = P * (world - centre) + half.
struct View {
  Vec2 centre{0, 0};
  float p00 = 1, p01 = 0, p10 = 0, p11 = -1;  // rows of P
  Vec2 half{0, 0};
  float ppu = 1;
  float w = 0, h = 0;

  Vec2 toScreen(const Vec2& world) const {
    float dx = world.x - centre.x, dy = world.y - centre.y;
    return {p00 * dx + p01 * dy + half.x, p10 * dx + p11 * dy + half.y};
  }
};

struct PointLight {
  Vec2 pos;
  float radius;
  Vec4 color;  // colour x intensity
  float glow;
  const void* id = nullptr;  // the light component
};

// Sprites smaller than this (texture pixels) are drawn as they are: a lit copy would not pay.
constexpr int kBakeLeast = 128 * 128;
// A light may move this far against a lit copy before the copy is made again: 3 screen pixels, or
// 2 % of its radius for a wide one (its falloff changes by at most 4 % of its strength over that),
// so the difference does not show while a walking camera slides the parallax layers past lamps.
constexpr float kBakeDrift = 3.0f;
constexpr float kBakeDriftOfRadius = 0.02f;
// A lit copy not drawn for this many frames is let go.
constexpr int kBakeKeepFrames = 120;
constexpr int kBakeLights = 8;  // more lights on one sprite: drawn the slow way

// Lets go of the entries of a cache not used for kBakeKeepFrames (order is not kept).
template <class Entry>
void dropStale(std::vector<Entry>& cache, int frame) {
  for (size_t i = 0; i < cache.size();) {
    if (frame - cache[i].lastUsed > kBakeKeepFrames) {
      cache[i] = std::move(cache.back());
      cache.pop_back();
    } else {
      ++i;
    }
  }
}

enum class Kind : uint8_t { Sprite, Line, Particles };

struct Item {
  int order;
  float z;
  uint64_t seq;
  Kind kind;
  void* ptr;
  // The unit it sorts with against the rest: itself, or the sorting group it belongs to (whose
  // members then sort among themselves by order, z and creation).
  int unitOrder = 0;
  float unitZ = 0;
  uint64_t unitSeq = 0;
};

bool drawsBefore(const Item& a, const Item& b) {
  if (a.unitOrder != b.unitOrder) return a.unitOrder < b.unitOrder;
  if (a.unitZ != b.unitZ) return a.unitZ > b.unitZ;  // farther (larger z) first
  if (a.unitSeq != b.unitSeq) return a.unitSeq < b.unitSeq;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;
  if (a.seq != b.seq) return a.seq < b.seq;
  return a.kind < b.kind;
}

// A soft round dot, white with alpha falling to the rim: the default particle and the glow.
SDL_Surface* makeDot() {
  const int n = 128;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < n; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      a = a * a * (3 - 2 * a);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

}  // namespace

// The renderer drawing its overlays now (one thread draws).
static Renderer::Impl* g_overlayRenderer = nullptr;

struct Renderer::Impl {
  Engine* engine = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // the offscreen target
  int width = 1920, height = 1080;
  int generation = 0;
  float rasterScale = 1;
  SDL_Texture* dot = nullptr;
  bool fast = true;  // the software renderer's own ways (setFastPaths)
  // SDL's software renderer (2.26) crashes on large textured triangles whose corner colours differ:
  // there a lit sprite is drawn in small cells.
  bool software = false;

  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;  // nullptr: missing (logged)

  // Lit copies of large sprites (software renderer, offscreen), one per sprite renderer drawn
  // lately: premultiplied RGBA32, drawn over the target by drawCopy.
  struct Baked {
    const SpriteRenderer* owner = nullptr;
    const Sprite* sprite = nullptr;
    std::vector<Uint32> pixels;
    int w = 0, h = 0;
    bool mirrorX = false, mirrorY = false;
    SDL_Color base{}, tint{};
    int lights = 0;
    PointLight light[kBakeLights];  // positions relative to the copy's top-left corner (world)
    // Each row's first and last pixel that shows anything (first > last: none), and whether every
    // pixel between is opaque: then rows are stored as they are, and only what shows is read.
    std::vector<int> first, last;
    bool opaque = false;
    int lastUsed = 0;
  };
  std::vector<Baked> baked;
  // Lamps' halos at their size on screen, added straight to the offscreen target.
  struct Glow {
    const void* id = nullptr;
    int size = 0;
    SDL_Color colour{};
    std::vector<Uint8> pixels;
    int lastUsed = 0;
  };
  std::vector<Glow> glows;
  // Interface pictures stretched to the size they are shown at, filtered once.
  struct Resampled {
    SDL_Texture* source = nullptr;
    int w = 0, h = 0;
    std::vector<Uint8> pixels;
    int lastUsed = 0;
  };
  std::vector<Resampled> resampled;
  SDL_PixelFormat* bakeFormat = nullptr;  // the target's
  int frame = 0;

  struct Overlay {
    int id;
    int order;
    std::function<void(SDL_Renderer*)> draw;
  };
  std::vector<Overlay> overlays;
  std::vector<Overlay> pendingOverlays;
  bool inOverlays = false;
  int nextOverlay = 1;

  // Per-frame scratch, kept between frames so drawing allocates nothing once warm.
  std::vector<Item> items;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
  std::vector<PointLight> pointLights;
  struct MaskQuad {
    Vec2 q[4];
  };
  std::vector<MaskQuad> masks;
  std::vector<ClipPolygon> pieces, pieces2;
  std::vector<Vec2> lineScreen;
  std::vector<float> lineDist;
  Vec4 globalTint{1, 1, 1, 1};
  View view;
  RenderStats stats;

  RenderWorld& world() { return RenderWorld::of(engine ? *engine : Engine::current()); }

  void releaseTextures() {
    baked.clear();
    glows.clear();
    resampled.clear();
    if (bakeFormat) SDL_FreeFormat(bakeFormat);
    bakeFormat = nullptr;
    for (auto& [path, s] : sprites) {
      if (!s) continue;
      if (s->texture) SDL_DestroyTexture(s->texture);
      s->texture = nullptr;
      s->scale = 0;  // rasterise again when next drawn
    }
    if (dot) SDL_DestroyTexture(dot);
    dot = nullptr;
  }

  void close() {
    releaseTextures();
    if (sdl) SDL_DestroyRenderer(sdl);
    sdl = nullptr;
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
  }

  void updateScale() {
    rasterScale = std::clamp(static_cast<float>(height) / kReferenceHeight, 0.25f, 4.0f);
    RenderWorld& w = world();
    w.screenWidth = width;
    w.screenHeight = height;
  }

  bool rasterize(Sprite& s, const std::string& file) {
    if (!sdl) return false;
    if (s.texture) {
      // Its stretched copies go with it (a new texture may come at the same address).
      resampled.erase(std::remove_if(resampled.begin(), resampled.end(),
                                     [&](const Resampled& r) { return r.source == s.texture; }),
                      resampled.end());
      SDL_DestroyTexture(s.texture);
    }
    s.texture = nullptr;
    s.scale = rasterScale;
    int tw = std::max(1, static_cast<int>(std::lround(s.width * rasterScale)));
    int th = std::max(1, static_cast<int>(std::lround(s.height * rasterScale)));
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, tw, th) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surf) {
      log::warn("Sprite could not be rasterised: " + s.path + " (" + IMG_GetError() + ")");
      return false;
    }
    s.texture = makeTexture(surf);
    SDL_FreeSurface(surf);
    if (!s.texture) return false;
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
    return true;
  }

  // On the software renderer textures are kept as RGBA32 and lockable, so the renderer's own ways
  // can read their pixels where SDL keeps them (no second copy).
  SDL_Texture* makeTexture(SDL_Surface* surf) { return eng::makeTexture(sdl, surf); }

  // A texture's pixels to read (software renderer, textures made by makeTexture); unlock after.
  bool texels(SDL_Texture* t, TexelView& out) {
    Uint32 format = 0;
    int access = 0;
    if (!t || SDL_QueryTexture(t, &format, &access, &out.w, &out.h) != 0) return false;
    if (format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    void* p = nullptr;
    if (SDL_LockTexture(t, nullptr, &p, &out.pitch) != 0) return false;
    out.pixels = static_cast<const Uint8*>(p);
    return true;
  }

  // The renderer's own ways apply: software renderer, offscreen, fast paths on.
  bool own() const { return software && fast && surface && bakeFormat && surface->format->format == SDL_PIXELFORMAT_RGBA32; }

  // key: set to the map's own copy of the path (stable while the renderer lives).
  Sprite* find(const std::string& path, const std::string** key = nullptr) {
    auto it = sprites.find(path);
    Sprite* s = nullptr;
    if (it == sprites.end()) {
      const SpriteInfo& info = spriteInfo(path);
      if (!info.found) {
        log::warn("Missing sprite: " + path);
        it = sprites.emplace(path, nullptr).first;
        if (key) *key = &it->first;
        return nullptr;
      }
      auto sp = std::make_unique<Sprite>();
      sp->path = path;
      sp->width = info.width;
      sp->height = info.height;
      sp->pivot = info.pivot;
      sp->points = info.points;
      sp->pixelsPerUnit = kReferencePixelsPerUnit;
      sp->scale = 0;  // not rasterised yet
      s = sp.get();
      it = sprites.emplace(path, std::move(sp)).first;
    } else {
      s = it->second.get();
    }
    if (key) *key = &it->first;
    if (s && sdl && (!s->texture || s->scale != rasterScale)) {
      if (s->scale == rasterScale && !s->texture) return s;  // failed before at this scale
      rasterize(*s, spriteInfo(path).file);
    }
    return s;
  }

  // ---- batching ----

  void flush() {
    if (indices.empty()) return;
    if (own() && (batchBlend == SDL_BLENDMODE_BLEND || batchBlend == SDL_BLENDMODE_ADD) && rasterBatch()) {
      ++stats.batches;
      verts.clear();
      indices.clear();
      return;
    }
    if (batchTexture) {
      SDL_SetTextureBlendMode(batchTexture, batchBlend);
    } else {
      SDL_SetRenderDrawBlendMode(sdl, batchBlend);
    }
    SDL_RenderGeometry(sdl, batchTexture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++stats.batches;
    verts.clear();
    indices.clear();
  }

  // The batch's triangles written to the offscreen target by the renderer itself, after what SDL
  // has queued so far; false (nothing drawn) when its texture cannot be read.
  bool rasterBatch() {
    TexelView tv;
    if (batchTexture && !texels(batchTexture, tv)) return false;
    SDL_RenderFlush(sdl);
    SDL_Rect clip{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(sdl)) SDL_RenderGetClipRect(sdl, &clip);
    rasterTriangles(*surface, clip, batchTexture ? &tv : nullptr, batchBlend, verts.data(), indices.data(),
                    static_cast<int>(indices.size()));
    if (batchTexture) SDL_UnlockTexture(batchTexture);
    return true;
  }

  // An overlay's triangles, by the renderer's own ways; false when they must go to SDL.
  bool overlayGeometry(SDL_Texture* t, const SDL_Vertex* v, const int* idx, int n) {
    if (!own()) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    // Geometry takes its colours from its vertices alone: SDL ignores the texture's colour and
    // alpha mod there (and its own rectangle shortcut leaves them changed), so they are not read.
    if (t) {
      if (SDL_GetTextureBlendMode(t, &blend) != 0) return false;
    } else if (SDL_GetRenderDrawBlendMode(sdl, &blend) != 0) {
      return false;
    }
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    TexelView tv;
    if (t && !texels(t, tv)) return false;
    SDL_RenderFlush(sdl);
    SDL_Rect clip{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(sdl)) SDL_RenderGetClipRect(sdl, &clip);
    // Interface pictures are stretched to their boxes: SDL filters those (linear scale mode).
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (t) SDL_GetTextureScaleMode(t, &scale);
    if (t && scale != SDL_ScaleModeNearest && n >= 3) {
      // An upright picture stretched to its box: filtered once at the box's size, then copied
      // texel for pixel (the texture coordinates run 0..1, so the mesh stays as it is).
      const SDL_FPoint &p0 = v[idx[0]].position, &p1 = v[idx[1]].position, &p2 = v[idx[2]].position;
      const SDL_FPoint &t0 = v[idx[0]].tex_coord, &t1 = v[idx[1]].tex_coord, &t2 = v[idx[2]].tex_coord;
      const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
      if (std::fabs(area) > 1e-3f) {
        auto d = [&](float f0, float f1, float f2, bool dx) {
          const float a1 = f1 - f0, a2 = f2 - f0;
          return dx ? (a1 * (p2.y - p0.y) - a2 * (p1.y - p0.y)) / area : (a2 * (p1.x - p0.x) - a1 * (p2.x - p0.x)) / area;
        };
        const float ux = d(t0.x, t1.x, t2.x, true), uy = d(t0.x, t1.x, t2.x, false);
        const float vx = d(t0.y, t1.y, t2.y, true), vy = d(t0.y, t1.y, t2.y, false);
        if (ux > 0 && vy > 0 && std::fabs(uy) < 1e-5f && std::fabs(vx) < 1e-5f) {
          const int w = static_cast<int>(std::lround(1.0f / ux)), h = static_cast<int>(std::lround(1.0f / vy));
          if (w >= 1 && h >= 1 && w <= 4096 && h <= 4096 && (w != tv.w || h != tv.h)) {
            Resampled* r = nullptr;
            for (Resampled& e : resampled)
              if (e.source == t && e.w == w && e.h == h) r = &e;
            if (!r) {
              resampled.emplace_back();
              r = &resampled.back();
              r->source = t;
              r->w = w;
              r->h = h;
              resampleLinear(tv, w, h, r->pixels);
            }
            r->lastUsed = frame;
            const TexelView sized{r->pixels.data(), w * 4, w, h};
            rasterTriangles(*surface, clip, &sized, blend, v, idx, n, false);
            SDL_UnlockTexture(t);
            return true;
          }
        }
      }
    }
    rasterTriangles(*surface, clip, t ? &tv : nullptr, blend, v, idx, n, scale != SDL_ScaleModeNearest);
    if (t) SDL_UnlockTexture(t);
    return true;
  }

  void use(SDL_Texture* tex, SDL_BlendMode blend) {
    if (tex != batchTexture || blend != batchBlend) {
      flush();
      batchTexture = tex;
      batchBlend = blend;
    }
  }

  // SDL's software renderer fills a triangle pixel by pixel, its colour and texture coordinates
  // interpolated; an upright rectangle copied goes through its blitters, several times faster. A
  // large upright quad of one colour (a backdrop, the lit-free part of one, a lamp's glow) is
  // copied. False when the quad is not such a one.
  bool copyUpright(const Vec2 s[4], const Vec2 uv[4], SDL_Color c) {
    constexpr float kEps = 0.01f, kLeast = 64.0f * 64.0f;
    if (!software || !batchTexture || own()) return false;  // the renderer's own triangles are faster still
    if (std::fabs(s[0].y - s[1].y) > kEps || std::fabs(s[2].y - s[3].y) > kEps || std::fabs(s[1].x - s[2].x) > kEps ||
        std::fabs(s[0].x - s[3].x) > kEps || !(s[1].x > s[0].x) || !(s[3].y > s[0].y))
      return false;
    if (std::fabs(uv[0].y - uv[1].y) > 1e-5f || std::fabs(uv[2].y - uv[3].y) > 1e-5f ||
        std::fabs(uv[1].x - uv[2].x) > 1e-5f || std::fabs(uv[0].x - uv[3].x) > 1e-5f || !(uv[1].x > uv[0].x) ||
        !(uv[3].y > uv[0].y))
      return false;
    if ((s[1].x - s[0].x) * (s[3].y - s[0].y) < kLeast) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(batchTexture, nullptr, nullptr, &tw, &th) != 0) return false;
    flush();
    const SDL_Rect src{static_cast<int>(std::lround(uv[0].x * tw)), static_cast<int>(std::lround(uv[0].y * th)),
                       static_cast<int>(std::lround(uv[1].x * tw) - std::lround(uv[0].x * tw)),
                       static_cast<int>(std::lround(uv[3].y * th) - std::lround(uv[0].y * th))};
    const SDL_Rect dst{static_cast<int>(std::lround(s[0].x)), static_cast<int>(std::lround(s[0].y)),
                       static_cast<int>(std::lround(s[1].x) - std::lround(s[0].x)),
                       static_cast<int>(std::lround(s[3].y) - std::lround(s[0].y))};
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;
    SDL_SetTextureBlendMode(batchTexture, batchBlend);
    SDL_SetTextureColorMod(batchTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(batchTexture, c.a);
    SDL_RenderCopy(sdl, batchTexture, &src, &dst);
    SDL_SetTextureColorMod(batchTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture, 255);
    ++stats.batches;
    return true;
  }

  static bool sameColour(const SDL_Color c[4]) {
    for (int i = 1; i < 4; ++i)
      if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) return false;
    return true;
  }

  void quad(const Vec2 s[4], const Vec2 uv[4], const SDL_Color c[4]) {
    if (sameColour(c) && copyUpright(s, uv, c[0])) return;
    int base = static_cast<int>(verts.size());
    for (int i = 0; i < 4; ++i) verts.push_back({{s[i].x, s[i].y}, c[i], {uv[i].x, uv[i].y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  void polygon(const ClipPolygon& p) {
    if (p.count < 3) return;
    int base = static_cast<int>(verts.size());
    for (int i = 0; i < p.count; ++i)
      verts.push_back({{p.v[i].pos.x, p.v[i].pos.y}, toSdl(p.v[i].color), {p.v[i].uv.x, p.v[i].uv.y}});
    for (int i = 1; i + 1 < p.count; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
  }

  // ---- lighting ----

  Vec4 lightAt(const Vec2& worldPos) const {
    Vec4 l = globalTint;
    for (const PointLight& p : pointLights) {
      Vec2 d = worldPos - p.pos;
      float dd = glm::dot(d, d);
      if (dd >= p.radius * p.radius) continue;
      float f = 1.0f - std::sqrt(dd) / p.radius;
      l += p.color * (f * f);
    }
    return glm::min(l, Vec4(1.0f));
  }

  void gatherLights() {
    RenderWorld& w = world();
    globalTint = {1, 1, 1, 1};
    pointLights.clear();
    const Light2D* global = nullptr;
    for (Light2D* l : w.lights.items()) {
      if (!l->isActiveAndEnabled()) continue;
      if (l->type == Light2D::Type::Global) {
        if (!global || l->object()->order() < global->object()->order()) global = l;
      } else if (l->intensity > 0 && l->radius > 0) {
        Color c = l->tint();
        pointLights.push_back({l->transform().position2(), l->radius, {c.r, c.g, c.b, 0.0f}, l->glow, l});
      }
    }
    if (global) {
      Color c = global->tint();
      globalTint = glm::clamp(Vec4(c.r, c.g, c.b, 1.0f), Vec4(0.0f), Vec4(1.0f));
    }
  }

  void gatherMasks() {
    masks.clear();
    for (SpriteMask* m : world().masks.items()) {
      if (!m->isActiveAndEnabled()) continue;
      MaskQuad q;
      Vec2 wc[4];
      m->corners(wc);
      for (int i = 0; i < 4; ++i) q.q[i] = view.toScreen(wc[i]);
      masks.push_back(q);
    }
  }

  // ---- lit copies (software renderer) ----

  // A large sprite standing upright at its texture's own size is drawn as one unscaled copy of
  // its pixels multiplied by its colour and light, made again only where a light that reaches it
  // came, went, changed or moved. False when the sprite is not such a one.
  bool drawBaked(const SpriteRenderer& sr, const Sprite& sp, const Vec2 wc[4], const Vec2 sc[4], const Vec4& base) {
    constexpr float kEps = 0.01f;
    if (std::fabs(sc[0].y - sc[1].y) > kEps || std::fabs(sc[2].y - sc[3].y) > kEps ||
        std::fabs(sc[1].x - sc[2].x) > kEps || std::fabs(sc[0].x - sc[3].x) > kEps)
      return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(sp.texture, nullptr, nullptr, &tw, &th) != 0 || tw * th < kBakeLeast) return false;
    struct {
      int w, h;
    } px{tw, th};
    const float sw = std::fabs(sc[1].x - sc[0].x), sh = std::fabs(sc[3].y - sc[0].y);
    if (std::fabs(sw - static_cast<float>(px.w)) > 1.0f || std::fabs(sh - static_cast<float>(px.h)) > 1.0f) return false;
    const bool mirrorX = sc[1].x < sc[0].x, mirrorY = sc[3].y < sc[0].y;
    // The copy's top-left corner, and the world step of one of its pixels across and down.
    const int iTL = mirrorX ? (mirrorY ? 2 : 1) : (mirrorY ? 3 : 0);
    const int iTR = mirrorX ? (mirrorY ? 3 : 0) : (mirrorY ? 2 : 1);
    const int iBL = mirrorX ? (mirrorY ? 1 : 2) : (mirrorY ? 0 : 3);
    const Vec2 origin = wc[iTL];
    const Vec2 across = (wc[iTR] - wc[iTL]) / static_cast<float>(px.w);
    const Vec2 down = (wc[iBL] - wc[iTL]) / static_cast<float>(px.h);

    // The point lights that reach it, and the colour it takes where none does.
    const Vec4 flat = sr.lit ? base * globalTint : base;
    PointLight reach[kBakeLights];
    int nReach = 0;
    if (sr.lit) {
      Vec2 lo = glm::min(glm::min(wc[0], wc[1]), glm::min(wc[2], wc[3]));
      Vec2 hi = glm::max(glm::max(wc[0], wc[1]), glm::max(wc[2], wc[3]));
      for (const PointLight& p : pointLights) {
        Vec2 q = glm::clamp(p.pos, lo, hi) - p.pos;
        if (glm::dot(q, q) >= p.radius * p.radius) continue;
        if (nReach == kBakeLights) return false;
        reach[nReach] = p;
        reach[nReach].pos -= origin;
        ++nReach;
      }
    }

    Baked* b = nullptr;
    for (Baked& e : baked)
      if (e.owner == &sr) {
        b = &e;
        break;
      }
    if (!b) {
      baked.emplace_back();
      b = &baked.back();
      b->owner = &sr;
    }
    b->lastUsed = frame;
    const SDL_Color baseC = toSdl(base), tintC = toSdl(sr.lit ? globalTint : Vec4(1.0f));
    bool whole = b->pixels.empty() || b->sprite != &sp || b->w != px.w || b->h != px.h || b->mirrorX != mirrorX ||
                 b->mirrorY != mirrorY || std::memcmp(&b->base, &baseC, sizeof baseC) != 0 ||
                 std::memcmp(&b->tint, &tintC, sizeof tintC) != 0;
    if (b->pixels.empty() || b->w != px.w || b->h != px.h) {
      b->pixels.assign(static_cast<size_t>(px.w) * static_cast<size_t>(px.h), 0);
      b->first.assign(static_cast<size_t>(px.h), 0);
      b->last.assign(static_cast<size_t>(px.h), -1);
      b->w = px.w;
      b->h = px.h;
    }
    b->sprite = &sp;
    b->mirrorX = mirrorX;
    b->mirrorY = mirrorY;
    b->base = baseC;
    b->tint = tintC;

    // Where the lights changed: the boxes of their circles, before and after, in copy pixels.
    const float pxPerUnit = glm::length(across) > 0 ? 1.0f / glm::length(across) : 1.0f;
    // Each changed light's box is made again on its own (two lamps far apart do not make the whole
    // stretch between them again); boxes that overlap are joined.
    SDL_Rect boxes[3 * kBakeLights];
    int nBoxes = 0;
    auto dirty = [&](const PointLight& p) {
      // The light's centre in copy pixels: the inverse of origin + x * across + y * down.
      const float det = across.x * down.y - across.y * down.x;
      if (std::fabs(det) < 1e-12f) {
        whole = true;
        return;
      }
      const float x = (p.pos.x * down.y - p.pos.y * down.x) / det, y = (across.x * p.pos.y - across.y * p.pos.x) / det;
      const float r = p.radius * pxPerUnit + 2;
      // From a cell corner of the copy: the light is sampled where the whole copy samples it, so a
      // box made again meets the pixels around it without a seam.
      const float fx0 = std::clamp(std::floor(x - r), 0.0f, static_cast<float>(b->w));
      const float fy0 = std::clamp(std::floor(y - r), 0.0f, static_cast<float>(b->h));
      const int x0 = static_cast<int>(fx0) / kBakeCell * kBakeCell, y0 = static_cast<int>(fy0) / kBakeCell * kBakeCell;
      const int x1 = static_cast<int>(std::clamp(std::ceil(x + r), 0.0f, static_cast<float>(b->w)));
      const int y1 = static_cast<int>(std::clamp(std::ceil(y + r), 0.0f, static_cast<float>(b->h)));
      if (x1 > x0 && y1 > y0 && nBoxes < 3 * kBakeLights) boxes[nBoxes++] = {x0, y0, x1 - x0, y1 - y0};
    };
    auto same = [&](const PointLight& a, const PointLight& c) {
      const float drift = std::max(kBakeDrift, kBakeDriftOfRadius * c.radius * pxPerUnit);
      return a.radius == c.radius && a.color == c.color && glm::length(a.pos - c.pos) * pxPerUnit <= drift;
    };
    PointLight kept[kBakeLights];
    int nKept = 0;
    for (int i = 0; i < nReach; ++i) {
      const PointLight* old = nullptr;
      for (int k = 0; k < b->lights; ++k)
        if (b->light[k].id == reach[i].id) old = &b->light[k];
      if (old && same(*old, reach[i])) {
        kept[nKept++] = *old;  // drawn where it was: the copy stays as it is
        continue;
      }
      if (old) dirty(*old);
      dirty(reach[i]);
      kept[nKept++] = reach[i];
    }
    for (int k = 0; k < b->lights; ++k) {
      bool still = false;
      for (int i = 0; i < nReach; ++i) still = still || b->light[k].id == reach[i].id;
      if (!still) dirty(b->light[k]);
    }
    std::copy(kept, kept + nKept, b->light);
    b->lights = nKept;

    if (whole) {
      boxes[0] = {0, 0, b->w, b->h};
      nBoxes = 1;
    }
    for (bool joined = true; joined;) {
      joined = false;
      for (int i = 0; i < nBoxes && !joined; ++i)
        for (int k = i + 1; k < nBoxes && !joined; ++k)
          if (SDL_HasIntersection(&boxes[i], &boxes[k])) {
            SDL_UnionRect(&boxes[i], &boxes[k], &boxes[i]);
            boxes[k] = boxes[--nBoxes];
            joined = true;
          }
    }
    if (nBoxes > 0) {
      TexelView src;
      if (!texels(sp.texture, src)) return false;
      if (src.w != b->w || src.h != b->h) {
        SDL_UnlockTexture(sp.texture);
        return false;
      }
      if (whole) {
        // What each copy row shows (the source row it is, mirrored as the copy is).
        bool solid = baseC.a == 255;
        for (int y = 0; y < src.h; ++y) {
          const Uint8* row = src.pixels + static_cast<ptrdiff_t>(y) * src.pitch;
          int lo = src.w, hi = -1;
          for (int x = 0; x < src.w; ++x)
            if (row[4 * x + 3] != 0) {
              lo = std::min(lo, x);
              hi = x;
            }
          for (int x = lo; x <= hi; ++x) solid = solid && row[4 * x + 3] == 255;
          const size_t out = static_cast<size_t>(mirrorY ? src.h - 1 - y : y);
          b->first[out] = hi < 0 ? 0 : (mirrorX ? src.w - 1 - hi : lo);
          b->last[out] = hi < 0 ? -1 : (mirrorX ? src.w - 1 - lo : hi);
        }
        b->opaque = solid;
      }
      for (int i = 0; i < nBoxes; ++i) {
        const SDL_Rect& area = boxes[i];
        const BakeTarget target{b->pixels.data() + static_cast<size_t>(area.y) * static_cast<size_t>(b->w) + area.x,
                                b->w * 4};
        if (b->lights == 0) {
          bakeUniform(src, mirrorX, mirrorY, area, target, flat);
        } else {
          const Baked& e = *b;
          bakeRegion(src, mirrorX, mirrorY, area, target, [&](float x, float y) {
            const Vec2 rel = across * x + down * y;
            Vec4 l = globalTint;
            for (int k = 0; k < e.lights; ++k) {
              const Vec2 d = rel - e.light[k].pos;
              const float dd = glm::dot(d, d), r = e.light[k].radius;
              if (dd >= r * r) continue;
              const float f = 1.0f - std::sqrt(dd) / r;
              l += e.light[k].color * (f * f);
            }
            return base * glm::min(l, Vec4(1.0f));
          });
        }
      }
      SDL_UnlockTexture(sp.texture);
      ++stats.rebaked;
    }
    flush();
    SDL_RenderFlush(sdl);  // what SDL has queued lies under the copy
    // The copy covers the pixels the quad covers, edges rounded as a neighbour's edges are: a sprite
    // a fraction wider than its texture (tiles side by side) is stretched by a pixel, not left a
    // pixel short, which opened a one-pixel seam between abutting tiles.
    const int left = static_cast<int>(std::lround(std::min(sc[0].x, sc[1].x)));
    const int right = static_cast<int>(std::lround(std::max(sc[0].x, sc[1].x)));
    const int top = static_cast<int>(std::lround(std::min(sc[0].y, sc[3].y)));
    const int bottom = static_cast<int>(std::lround(std::max(sc[0].y, sc[3].y)));
    SDL_Rect clip{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(sdl)) SDL_RenderGetClipRect(sdl, &clip);
    const CopyView copy{b->pixels.data(), b->w, b->h, b->first.data(), b->last.data(), b->opaque};
    const float ex = std::min(sc[0].x, sc[1].x), ey = std::min(sc[0].y, sc[3].y);
    const SDL_FRect exact{ex, ey, std::max(sc[0].x, sc[1].x) - ex, std::max(sc[0].y, sc[3].y) - ey};
    drawCopy(*surface, clip, copy, SDL_Rect{left, top, right - left, bottom - top}, exact);
    ++stats.batches;
    ++stats.baked;
    return true;
  }

  // ---- drawing ----

  bool offscreen(const Vec2* s, int n, float margin = 0) const {
    float minX = s[0].x, maxX = s[0].x, minY = s[0].y, maxY = s[0].y;
    for (int i = 1; i < n; ++i) {
      minX = std::min(minX, s[i].x);
      maxX = std::max(maxX, s[i].x);
      minY = std::min(minY, s[i].y);
      maxY = std::max(maxY, s[i].y);
    }
    return maxX < -margin || minX > view.w + margin || maxY < -margin || minY > view.h + margin;
  }

  void drawSprite(SpriteRenderer& sr) {
    const Sprite* sp;
    if (sr.resolvedBy_ == this && sr.resolvedPath_ && *sr.resolvedPath_ == sr.sprite) {
      sp = sr.resolved_;
      if (sp && (sp->scale != rasterScale)) sp = find(sr.sprite);
    } else {
      const std::string* key = nullptr;
      sp = find(sr.sprite, &key);
      sr.resolved_ = sp;
      sr.resolvedPath_ = key;
      sr.resolvedBy_ = this;
    }
    if (!sp || !sp->texture) return;

    const Mat4& m = sr.transform().worldMatrix();
    const float k = 1.0f / sp->pixelsPerUnit;
    float x0 = -sp->pivot.x * k * sr.size.x, x1 = (sp->width - sp->pivot.x) * k * sr.size.x;
    float yt = sp->pivot.y * k * sr.size.y, yb = (sp->pivot.y - sp->height) * k * sr.size.y;
    if (sr.flipX) x0 = -x0, x1 = -x1;
    if (sr.flipY) yt = -yt, yb = -yb;
    Vec2 wc[4] = {flattenPoint(m, x0, yt), flattenPoint(m, x1, yt), flattenPoint(m, x1, yb), flattenPoint(m, x0, yb)};
    Vec2 sc[4];
    for (int i = 0; i < 4; ++i) sc[i] = view.toScreen(wc[i]);
    if (offscreen(sc, 4, 1)) {
      ++stats.culled;
      return;
    }
    const Vec4 base = toVec(sr.color);
    if (own() && sr.maskInteraction == MaskInteraction::None && drawBaked(sr, *sp, wc, sc, base)) {
      ++stats.sprites;
      return;
    }
    Vec4 col[4];
    const bool shaded = sr.lit && !pointLights.empty();
    if (shaded && software && sr.maskInteraction == MaskInteraction::None) {
      use(sp->texture, SDL_BLENDMODE_BLEND);
      ++stats.sprites;
      shadedGrid(wc, sc, base);
      return;
    }
    if (shaded && software) {
      col[0] = col[1] = col[2] = col[3] = base * lightAt((wc[0] + wc[1] + wc[2] + wc[3]) * 0.25f);
    } else if (shaded) {
      for (int i = 0; i < 4; ++i) col[i] = base * lightAt(wc[i]);
    } else {
      Vec4 c = sr.lit ? base * globalTint : base;
      col[0] = col[1] = col[2] = col[3] = c;
    }
    static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    use(sp->texture, SDL_BLENDMODE_BLEND);
    ++stats.sprites;

    if (sr.maskInteraction == MaskInteraction::None) {
      SDL_Color c[4] = {toSdl(col[0]), toSdl(col[1]), toSdl(col[2]), toSdl(col[3])};
      quad(sc, uv, c);
      return;
    }
    ClipPolygon poly;
    poly.count = 4;
    for (int i = 0; i < 4; ++i) poly.v[i] = {sc[i], uv[i], col[i]};
    if (sr.maskInteraction == MaskInteraction::VisibleInsideMask) {
      ClipPolygon inside;
      for (const MaskQuad& mq : masks) {
        clipInside(poly, mq.q, inside);
        polygon(inside);
      }
      return;
    }
    pieces.clear();
    pieces.push_back(poly);
    for (const MaskQuad& mq : masks) {
      pieces2.clear();
      for (const ClipPolygon& p : pieces) clipOutside(p, mq.q, pieces2);
      std::swap(pieces, pieces2);
      if (pieces.empty()) break;
    }
    for (const ClipPolygon& p : pieces) polygon(p);
  }

  // A lit sprite on the software renderer, in cells small enough for its triangle code: each cell
  // shades between the light at its own corners, so the sprite still shades smoothly.
  void shadedGrid(const Vec2 wc[4], const Vec2 sc[4], const Vec4& base) {
    constexpr float kCell = 128;  // screen pixels
    const float w = std::max(glm::length(sc[1] - sc[0]), glm::length(sc[2] - sc[3]));
    const float h = std::max(glm::length(sc[3] - sc[0]), glm::length(sc[2] - sc[1]));
    const int nx = std::clamp(static_cast<int>(std::ceil(w / kCell)), 1, 32);
    const int ny = std::clamp(static_cast<int>(std::ceil(h / kCell)), 1, 32);
    auto lerp4 = [](const Vec2 q[4], float u, float v) {
      Vec2 top = q[0] + (q[1] - q[0]) * u, bottom = q[3] + (q[2] - q[3]) * u;
      return top + (bottom - top) * v;
    };
    // Cells of one colour in a row (no lamp reaches them) go as one copy where the sprite stands
    // upright; the rest as shaded quads.
    struct Run {
      int first = -1, last = -1;
      SDL_Color colour{};
    } run;
    auto cellCorners = [&](int i0, int i1, int j, Vec2 s[4], Vec2 t[4]) {
      const float u0 = float(i0) / nx, u1 = float(i1 + 1) / nx, v0 = float(j) / ny, v1 = float(j + 1) / ny;
      const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
      for (int k = 0; k < 4; ++k) {
        s[k] = lerp4(sc, u[k], v[k]);
        t[k] = {u[k], v[k]};
      }
    };
    auto emitRun = [&](int j) {
      if (run.first < 0) return;
      Vec2 s[4], t[4];
      cellCorners(run.first, run.last, j, s, t);
      SDL_Color cc[4] = {run.colour, run.colour, run.colour, run.colour};
      if (!offscreen(s, 4, 1) && !copyUpright(s, t, run.colour)) {
        // Turned: one quad for the run, overlapping its neighbours as the cells do.
        const Vec2 mid = (s[0] + s[1] + s[2] + s[3]) * 0.25f;
        for (Vec2& p : s) {
          Vec2 d = p - mid;
          p += Vec2(d.x > 0 ? 0.5f : -0.5f, d.y > 0 ? 0.5f : -0.5f);
        }
        quad(s, t, cc);
      }
      run.first = -1;
    };
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        const float u[4] = {float(i) / nx, float(i + 1) / nx, float(i + 1) / nx, float(i) / nx};
        const float v[4] = {float(j) / ny, float(j) / ny, float(j + 1) / ny, float(j + 1) / ny};
        Vec2 s[4], t[4];
        SDL_Color cc[4];
        Vec2 mid{0, 0};
        for (int k = 0; k < 4; ++k) {
          s[k] = lerp4(sc, u[k], v[k]);
          t[k] = {u[k], v[k]};
          cc[k] = toSdl(base * lightAt(lerp4(wc, u[k], v[k])));
          mid += s[k] * 0.25f;
        }
        if (sameColour(cc)) {
          const SDL_Color& c = cc[0];
          if (run.first >= 0 &&
              (c.r != run.colour.r || c.g != run.colour.g || c.b != run.colour.b || c.a != run.colour.a))
            emitRun(j);
          if (run.first < 0) {
            run.first = i;
            run.colour = c;
          }
          run.last = i;
          continue;
        }
        emitRun(j);
        // Its triangle fill leaves hairline gaps between cells that share an edge: overlap them.
        for (Vec2& p : s) {
          Vec2 d = p - mid;
          p += Vec2(d.x > 0 ? 0.5f : -0.5f, d.y > 0 ? 0.5f : -0.5f);
        }
        if (offscreen(s, 4, 1)) continue;
        quad(s, t, cc);
      }
      emitRun(j);
    }
  }

  void drawLine(LineRenderer& lr) {
    const int n = lr.positionCount();
    if (n < 2) return;
    lineScreen.resize(static_cast<size_t>(n));
    lineDist.resize(static_cast<size_t>(n));
    const Mat4* m = lr.useWorldSpace ? nullptr : &lr.transform().worldMatrix();
    for (int i = 0; i < n; ++i) {
      const Vec3& p = lr.points[static_cast<size_t>(i)];
      Vec2 w = m ? flattenPoint(*m, p.x, p.y) + Vec2((*m)[2][0] * p.z, (*m)[2][1] * p.z) : Vec2(p);
      lineScreen[static_cast<size_t>(i)] = view.toScreen(w);
    }
    if (offscreen(lineScreen.data(), n, lr.width * view.ppu + 2)) return;
    float total = 0;
    lineDist[0] = 0;
    for (int i = 1; i < n; ++i) {
      total += glm::length(lineScreen[static_cast<size_t>(i)] - lineScreen[static_cast<size_t>(i - 1)]);
      lineDist[static_cast<size_t>(i)] = total;
    }
    if (total <= 0) return;
    const float w0 = std::max(lr.width * view.ppu, 1.0f);
    const float w1 = lr.endWidth >= 0 ? std::max(lr.endWidth * view.ppu, 1.0f) : w0;
    const Vec4 c0 = toVec(lr.color), c1 = lr.endColor ? toVec(*lr.endColor) : c0;
    const Vec4 tint = lr.lit ? globalTint : Vec4(1.0f);
    use(nullptr, SDL_BLENDMODE_BLEND);
    ++stats.lines;

    auto normalOf = [&](int a, int b) {
      Vec2 d = lineScreen[static_cast<size_t>(b)] - lineScreen[static_cast<size_t>(a)];
      float l = glm::length(d);
      return l > 1e-6f ? Vec2(-d.y, d.x) / l : Vec2(0.0f);
    };
    int base = static_cast<int>(verts.size());
    int emitted = 0;
    for (int i = 0; i < n; ++i) {
      Vec2 nPrev = i > 0 ? normalOf(i - 1, i) : Vec2(0.0f);
      Vec2 nNext = i + 1 < n ? normalOf(i, i + 1) : Vec2(0.0f);
      Vec2 miter = nPrev + nNext;
      float ml = glm::length(miter);
      float t = lineDist[static_cast<size_t>(i)] / total;
      float half = (w0 + (w1 - w0) * t) * 0.5f;
      Vec2 off;
      if (ml < 1e-6f) {
        off = (i > 0 ? nPrev : nNext) * half;
      } else {
        miter /= ml;
        Vec2 ref = i > 0 ? nPrev : nNext;
        float cosA = std::max(glm::dot(miter, ref), 0.25f);  // bevel-ish past a 4x mitre
        off = miter * (half / cosA);
      }
      Vec4 c = (c0 + (c1 - c0) * t) * tint;
      SDL_Color sc = toSdl(c);
      Vec2 p = lineScreen[static_cast<size_t>(i)];
      verts.push_back({{p.x + off.x, p.y + off.y}, sc, {0, 0}});
      verts.push_back({{p.x - off.x, p.y - off.y}, sc, {0, 0}});
      if (emitted > 0) {
        int a = base + 2 * (emitted - 1);
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
      }
      ++emitted;
    }
  }

  void drawParticles(ParticleSystem& ps) {
    const auto& parts = ps.particles();
    if (parts.empty()) return;
    SDL_Texture* tex = dot;
    if (!ps.renderer.sprite.empty()) {
      const Sprite* sp = find(ps.renderer.sprite);
      if (!sp || !sp->texture) return;
      tex = sp->texture;
    }
    if (!tex) return;
    use(tex, ps.renderer.blend == ParticleBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const bool local = ps.main.simulationSpace == SimulationSpace::Local;
    const Mat4& m = ps.transform().worldMatrix();
    const bool sizeCurve = ps.sizeOverLifetime.enabled;
    const bool colorCurve = ps.colorOverLifetime.enabled;
    const bool lit = ps.renderer.lit;
    static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : parts) {
      Vec2 wp = local ? Vec2(m * Vec4(p.position, 1.0f)) : Vec2(p.position);
      float t = p.normalizedAge();
      float size = p.startSize * (sizeCurve ? ps.sizeOverLifetime.size.evaluate(t) : 1.0f);
      if (size <= 0) continue;
      Vec2 c = view.toScreen(wp);
      float half = size * 0.5f * view.ppu;
      if (c.x + half < 0 || c.x - half > view.w || c.y + half < 0 || c.y - half > view.h) continue;
      Vec4 col = toVec(p.startColor);
      if (colorCurve) col *= toVec(ps.colorOverLifetime.color.evaluate(t));
      if (lit) col *= pointLights.empty() ? globalTint : lightAt(wp);
      if (col.w <= 0.002f) continue;
      float a = -p.rotation * kDeg2Rad;  // counter-clockwise in the world is clockwise on screen
      float ca = std::cos(a) * half, sa = std::sin(a) * half;
      Vec2 s[4] = {{c.x + (-ca + sa), c.y + (-sa - ca)},
                   {c.x + (ca + sa), c.y + (sa - ca)},
                   {c.x + (ca - sa), c.y + (sa + ca)},
                   {c.x + (-ca - sa), c.y + (-sa + ca)}};
      SDL_Color sc = toSdl(col);
      SDL_Color cs[4] = {sc, sc, sc, sc};
      quad(s, uv, cs);
      ++stats.particles;
    }
  }

  // Offscreen on the software renderer, halos are added to the target's pixels directly: an
  // additive copy there is its slowest path (16 ns a pixel, and a lamp's halo spans 800 pixels).
  bool addGlows() {
    if (!own()) return false;
    flush();
    SDL_RenderFlush(sdl);
    for (const PointLight& p : pointLights) {
      if (p.glow <= 0) continue;
      const Vec2 c = view.toScreen(p.pos);
      const float r = p.radius * view.ppu;
      const int x0 = static_cast<int>(std::lround(c.x - r)), y0 = static_cast<int>(std::lround(c.y - r));
      const int size = static_cast<int>(std::lround(2 * r));
      if (size <= 0 || x0 >= width || y0 >= height || x0 + size <= 0 || y0 + size <= 0) continue;
      const SDL_Color colour = toSdl(glm::min(p.color * p.glow, Vec4(1.0f)));
      Glow* g = nullptr;
      for (Glow& e : glows)
        if (e.id == p.id) g = &e;
      if (!g) {
        glows.emplace_back();
        g = &glows.back();
        g->id = p.id;
      }
      g->lastUsed = frame;
      if (g->size != size || std::memcmp(&g->colour, &colour, sizeof colour) != 0) {
        makeGlow(g->pixels, size, Vec4(colour.r, colour.g, colour.b, 255) / 255.0f, bakeFormat);
        g->size = size;
        g->colour = colour;
      }
      const int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
      const int cx1 = std::min(x0 + size, width), cy1 = std::min(y0 + size, height);
      Uint8* dst = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(cy0) * surface->pitch + 4 * cx0;
      const Uint8* src = g->pixels.data() + (static_cast<size_t>(cy0 - y0) * size + (cx0 - x0)) * 4;
      addSaturated(dst, surface->pitch, src, size * 4, 4 * (cx1 - cx0), cy1 - cy0);
    }
    dropStale(resampled, frame);
    dropStale(glows, frame);
    return true;
  }

  void drawGlows() {
    if (addGlows()) return;
    if (!dot) return;
    static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const PointLight& p : pointLights) {
      if (p.glow <= 0) continue;
      Vec2 c = view.toScreen(p.pos);
      float r = p.radius * view.ppu;
      Vec2 s[4] = {{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}};
      if (offscreen(s, 4)) continue;
      use(dot, SDL_BLENDMODE_ADD);
      SDL_Color sc = toSdl(glm::min(p.color * p.glow, Vec4(1.0f)));
      sc.a = 255;
      SDL_Color cs[4] = {sc, sc, sc, sc};
      quad(s, uv, cs);
    }
  }

  void setView(const Camera& cam) {
    view.w = static_cast<float>(width);
    view.h = static_cast<float>(height);
    view.half = {view.w * 0.5f, view.h * 0.5f};
    view.ppu = view.h / (2.0f * std::max(cam.orthographicSize, 1e-4f));
    view.centre = cam.transform().position2();
    float a = cam.transform().angle() * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    view.p00 = view.ppu * c;
    view.p01 = view.ppu * s;
    view.p10 = view.ppu * s;
    view.p11 = -view.ppu * c;
  }

  // Each item's sorting unit: itself, or the nearest enabled sorting group above it. Groups are
  // few (a figure or two), so an item's ancestors are compared against them directly.
  void placeInGroups(RenderWorld& w) {
    const auto& groups = w.sortingGroups.items();
    for (Item& it : items) {
      it.unitOrder = it.order;
      it.unitZ = it.z;
      it.unitSeq = it.seq;
      if (groups.empty()) continue;
      const Object* self = it.kind == Kind::Sprite ? static_cast<SpriteRenderer*>(it.ptr)->object()
                           : it.kind == Kind::Line ? static_cast<LineRenderer*>(it.ptr)->object()
                                                   : static_cast<ParticleSystem*>(it.ptr)->object();
      for (const Object* o = self; o; o = o->parent()) {
        const SortingGroup* found = nullptr;
        for (const SortingGroup* g : groups)
          if (g->object() == o) found = g;
        if (!found) continue;
        it.unitOrder = found->sortingOrder;
        it.unitZ = o->transform().worldMatrix()[3][2];
        it.unitSeq = o->order();
        break;
      }
    }
  }

  void drawWorld() {
    RenderWorld& w = world();
    Camera* cam = Camera::main(engine ? *engine : Engine::current());
    Color bg = cam ? cam->backgroundColor : Color(0, 0, 0, 1);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(sdl);
    if (!cam) return;
    setView(*cam);
    gatherLights();
    gatherMasks();

    items.clear();
    for (SpriteRenderer* s : w.sprites.items())
      if (s->visible && !s->sprite.empty() && s->color.a > 0)
        items.push_back({s->sortingOrder, s->transform().worldMatrix()[3][2], s->object()->order(), Kind::Sprite, s});
    for (LineRenderer* l : w.lines.items())
      if (l->positionCount() >= 2)
        items.push_back({l->sortingOrder, l->transform().worldMatrix()[3][2], l->object()->order(), Kind::Line, l});
    for (ParticleSystem* p : w.particleSystems.items())
      if (p->particleCount() > 0)
        items.push_back({p->renderer.sortingOrder, p->transform().worldMatrix()[3][2], p->object()->order(),
                         Kind::Particles, p});
    placeInGroups(w);
    std::sort(items.begin(), items.end(), drawsBefore);

    for (const Item& it : items) {
      switch (it.kind) {
        case Kind::Sprite: drawSprite(*static_cast<SpriteRenderer*>(it.ptr)); break;
        case Kind::Line: drawLine(*static_cast<LineRenderer*>(it.ptr)); break;
        case Kind::Particles: drawParticles(*static_cast<ParticleSystem*>(it.ptr)); break;
      }
    }
    drawGlows();
    flush();
    batchTexture = nullptr;
    dropStale(baked, frame);  // the copies of sprites no longer drawn
  }

  void drawOverlays() {
    SDL_RenderSetClipRect(sdl, nullptr);
    inOverlays = true;
    g_overlayRenderer = this;
    for (size_t i = 0; i < overlays.size(); ++i) {
      if (!overlays[i].draw) continue;
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      overlays[i].draw(sdl);
    }
    inOverlays = false;
    g_overlayRenderer = nullptr;
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [](const Overlay& o) { return !o.draw; }),
                   overlays.end());
    for (auto& o : pendingOverlays) insertOverlay(std::move(o));
    pendingOverlays.clear();
    SDL_RenderSetClipRect(sdl, nullptr);
  }

  void insertOverlay(Overlay o) {
    auto pos = std::upper_bound(overlays.begin(), overlays.end(), o.order,
                                [](int order, const Overlay& x) { return order < x.order; });
    overlays.insert(pos, std::move(o));
  }

  void draw() {
    stats = {};
    ++frame;
    verts.clear();
    indices.clear();
    batchTexture = nullptr;
    drawWorld();
    drawOverlays();
  }
};

Renderer::Renderer() : impl_(new Impl) {}

Renderer::~Renderer() {
  impl_->close();
  delete impl_;
}

Renderer& Renderer::of(Engine& engine) {
  Renderer& r = engine.subsystem<Renderer>();
  r.impl_->engine = &engine;
  return r;
}

bool Renderer::open(SDL_Window* window, int width, int height) {
  Impl& m = *impl_;
  m.close();
  m.window = window;
  if (!IMG_Init(IMG_INIT_PNG)) log::warn(std::string("SDL_image PNG support is missing: ") + IMG_GetError());
  if (window) {
    m.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m.sdl) m.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.sdl) {
      log::error(std::string("No renderer could be made for the window: ") + SDL_GetError());
      return false;
    }
    if (SDL_GetRendererOutputSize(m.sdl, &m.width, &m.height) != 0) SDL_GetWindowSize(window, &m.width, &m.height);
  } else {
    m.width = std::max(width, 1);
    m.height = std::max(height, 1);
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m.surface) m.sdl = SDL_CreateSoftwareRenderer(m.surface);
    if (!m.sdl) {
      log::error(std::string("No offscreen renderer could be made: ") + SDL_GetError());
      m.close();
      return false;
    }
  }
  SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_BLEND);
  ++m.generation;
  m.updateScale();
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m.sdl, &info) == 0) {
    m.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (m.software) {
      // Lit copies are made in the target's own format: the blitter's fast path wants it.
      Uint32 format = m.surface ? m.surface->format->format : SDL_GetWindowPixelFormat(window);
      // A window without alpha takes copies with it, its colours laid out as its own.
      if (format == SDL_PIXELFORMAT_RGB888) format = SDL_PIXELFORMAT_ARGB8888;
      if (format == SDL_PIXELFORMAT_BGR888) format = SDL_PIXELFORMAT_ABGR8888;
      m.bakeFormat = SDL_AllocFormat(format);
      if (m.bakeFormat && !bakeableFormat(m.bakeFormat)) {
        SDL_FreeFormat(m.bakeFormat);
        m.bakeFormat = nullptr;
      }
    }
    log::info("Renderer " + std::string(info.name) + " " + std::to_string(m.width) + "x" + std::to_string(m.height));
  }
  if (SDL_Surface* d = makeDot()) {
    m.dot = m.makeTexture(d);
    SDL_FreeSurface(d);
    if (m.dot) SDL_SetTextureBlendMode(m.dot, SDL_BLENDMODE_BLEND);
  }
  return true;
}

bool Renderer::isOpen() const { return impl_->sdl != nullptr; }
SDL_Renderer* Renderer::sdl() const { return impl_->sdl; }
int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
int Renderer::generation() const { return impl_->generation; }
float Renderer::rasterScale() const { return impl_->rasterScale; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
void Renderer::setFastPaths(bool on) { impl_->fast = on; }
bool Renderer::fastPaths() const { return impl_->fast; }

SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* surf) {
  if (!r || !surf) return nullptr;
  SDL_RendererInfo info;
  SDL_Texture* t = nullptr;
  if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
    t = SDL_CreateTextureFromSurface(r, surf);
  } else if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0)) {
    t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, rgba->w, rgba->h);
    if (t) SDL_UpdateTexture(t, nullptr, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
  }
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

int renderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                   int indexCount) {
  Renderer::Impl* m = g_overlayRenderer;
  if (m && m->sdl == r && indices && count > 0 && m->overlayGeometry(texture, vertices, indices, indexCount)) return 0;
  return SDL_RenderGeometry(r, texture, vertices, count, indices, indexCount);
}

void Renderer::resize(int width, int height) {
  Impl& m = *impl_;
  if (!m.sdl) return;
  if (m.window) {
    if (SDL_GetRendererOutputSize(m.sdl, &m.width, &m.height) != 0) {
      m.width = width;
      m.height = height;
    }
  } else {
    if (width == m.width && height == m.height) return;
    // A new target and renderer; textures belong to the old renderer and are made again.
    open(nullptr, width, height);
  }
  m.updateScale();
}

const Sprite* Renderer::sprite(const std::string& path) { return impl_->find(path); }

int Renderer::preload(const std::string& folder) {
  int n = 0;
  for (const std::string& file : Resources::list(folder.empty() ? "sprites" : "sprites/" + folder, ".svg", true)) {
    // "sprites/ui/stick_knob.svg" -> "ui/stick_knob"
    std::string rel = file.substr(8, file.size() - 8 - 4);
    const Sprite* s = impl_->find(rel);
    n += s && (s->texture || !impl_->sdl);
  }
  return n;
}

int Renderer::addOverlay(int order, std::function<void(SDL_Renderer*)> draw) {
  Impl& m = *impl_;
  Impl::Overlay o{m.nextOverlay++, order, std::move(draw)};
  int id = o.id;
  if (m.inOverlays) {
    m.pendingOverlays.push_back(std::move(o));
  } else {
    m.insertOverlay(std::move(o));
  }
  return id;
}

void Renderer::removeOverlay(int id) {
  Impl& m = *impl_;
  for (auto& o : m.overlays)
    if (o.id == id) {
      if (m.inOverlays) {
        // Still running further down the stack: drop it after the pass.
        o.draw = nullptr;
      } else {
        o.draw = nullptr;
        m.overlays.erase(std::remove_if(m.overlays.begin(), m.overlays.end(),
                                        [](const Impl::Overlay& x) { return !x.draw; }),
                         m.overlays.end());
      }
      return;
    }
  auto& p = m.pendingOverlays;
  p.erase(std::remove_if(p.begin(), p.end(), [id](const Impl::Overlay& x) { return x.id == id; }), p.end());
}

void Renderer::drawFrame() {
  if (!impl_->sdl) return;
  impl_->draw();
  SDL_RenderFlush(impl_->sdl);
}

void Renderer::renderFrame() {
  if (!impl_->sdl) return;
  impl_->draw();
  SDL_RenderPresent(impl_->sdl);
}

bool Renderer::screenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.sdl) return false;
  m.draw();
  SDL_RenderFlush(m.sdl);
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  int rc;
  if (m.surface) {
    rc = IMG_SavePNG(m.surface, path.c_str());
  } else {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    rc = SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    if (rc == 0) rc = IMG_SavePNG(shot, path.c_str());
    SDL_FreeSurface(shot);
  }
  if (rc != 0) {
    log::error("Screenshot could not be written: " + path + " (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace eng
