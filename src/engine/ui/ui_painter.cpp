#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace eng {

// An element's rectangle on the screen: p00 is its bottom-left corner, e1 runs to the bottom-right
// and e2 to the top-left, so rotation and mirroring of the element come along.
struct UiPainter::Quad {
  Vec2 p00{0, 0}, e1{0, 0}, e2{0, 0};
  float width = 0, height = 0;  // pixels
  float pxPerUnit = 1;
  float angle = 0;  // degrees clockwise on the screen
  bool mirrored = false;
  Vec2 at(float u, float v) const { return p00 + e1 * u + e2 * v; }
};

namespace {

SDL_Color toSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Builds triangle fans for SDL_RenderGeometry.
struct Mesh {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  int add(Vec2 p, SDL_Color c, Vec2 uv = {0, 0}) {
    v.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
    return static_cast<int>(v.size()) - 1;
  }
  // A fan around the first point over the rest (a closed ring when `closed`).
  void fan(int centre, int first, int last, bool closed) {
    for (int i = first; i < last; ++i) idx.insert(idx.end(), {centre, i, i + 1});
    if (closed && last > first) idx.insert(idx.end(), {centre, last, first});
  }
  void draw(SDL_Renderer* r, SDL_Texture* t) const {
    if (idx.empty()) return;
    renderGeometry(r, t, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
};

// A region of the unit square: what a fill leaves of the image, and the texture part that shows.
struct Region {
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // in the element (v up)
  float tu0 = 0, tu1 = 1, tv0 = 0, tv1 = 1;  // in the texture (v up too; flipped when sampling)
};

Region fillRegion(const Image& img, Region r) {
  float t = img.fillAmount();
  if (img.fillMethod == FillMethod::Horizontal) {
    if (img.fillOrigin == 0) {
      r.u1 = r.u0 + (r.u1 - r.u0) * t;
      r.tu1 = t;
    } else {
      r.u0 = r.u1 - (r.u1 - r.u0) * t;
      r.tu0 = 1 - t;
    }
  } else if (img.fillMethod == FillMethod::Vertical) {
    if (img.fillOrigin == 0) {
      r.v1 = r.v0 + (r.v1 - r.v0) * t;
      r.tv1 = t;
    } else {
      r.v0 = r.v1 - (r.v1 - r.v0) * t;
      r.tv0 = 1 - t;
    }
  }
  return r;
}

// A point of the region's edge seen from its centre at a math angle (0 = right, 90 = up).
Vec2 edgePoint(float deg) {
  float a = deg * kDeg2Rad;
  Vec2 d(std::cos(a), std::sin(a));
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2(0.5f) + d * (0.5f / m);
}

// The meshes and outlines of the interface are made anew for every element of every frame: they
// are built in these lists, kept from draw to draw (drawing runs on one thread).
Mesh& freshMesh() {
  static Mesh m;
  m.v.clear();
  m.idx.clear();
  return m;
}

// The pie of a radial fill, from 12 o'clock, as points of the unit square (centre first).
const std::vector<Vec2>& radialPoints(const Image& img) {
  float sweep = img.fillAmount() * 360;
  float dir = img.fillClockwise ? -1.0f : 1.0f;
  static std::vector<Vec2> pts;
  pts.assign({Vec2(0.5f), edgePoint(90)});
  // The edge is straight between corners: the corners inside the sweep are all it needs.
  for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // How far from 12 o'clock the corner lies in the sweep's direction.
    float off = std::fmod((c - 90) * dir + 720, 360.0f);
    if (off > 0 && off < sweep) pts.push_back({off, 0});
  }
  std::sort(pts.begin() + 2, pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  for (size_t i = 2; i < pts.size(); ++i) pts[i] = edgePoint(90 + dir * pts[i].x);
  pts.push_back(edgePoint(90 + dir * sweep));
  return pts;
}

}  // namespace

UiPainter::UiPainter(SpriteLookup sprites) : sprites_(std::move(sprites)) {}

UiPainter::~UiPainter() { release(); }

void UiPainter::release() {
  for (auto& [t, l] : labels_)
    if (l.texture) SDL_DestroyTexture(l.texture);
  labels_.clear();
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
}

void UiPainter::forgetDeadLabels() {
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (!it->second.life->alive) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

TTF_Font* UiPainter::font(const std::string& name, int px) {
  auto it = fonts_.find(std::pair<std::string_view, int>(name, px));
  if (it != fonts_.end()) return it->second;
  if (!ttf_) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      log::error(std::string("Text is off: SDL_ttf could not start: ") + TTF_GetError());
      return nullptr;
    }
    ttf_ = true;
  }
  std::string path = Resources::assetPath("fonts/" + name + ".ttf");
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f) {
    if (!missingFonts_[name]) log::error("Missing font " + path + ": " + TTF_GetError());
    missingFonts_[name] = true;
    return nullptr;
  }
  fonts_[std::make_pair(name, px)] = f;
  return f;
}

Vec2 UiPainter::measure(const Text& text, int px, float wrapPx) {
  TTF_Font* f = px > 0 ? font(text.font, px) : nullptr;
  if (!f || text.text.empty()) return {0, 0};
  const int wrap = text.wrap ? std::max(1, static_cast<int>(std::lround(wrapPx))) : 0;
  // The same call the drawing makes, so the size is the drawn one, line breaks included.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(wrap));
  if (!s) return {0, 0};
  Vec2 size(static_cast<float>(s->w), static_cast<float>(s->h));
  SDL_FreeSurface(s);
  return size;
}

void UiPainter::draw(UiSystem& ui, SDL_Renderer* r) {
  if (!r) return;
  if (r != renderer_) {
    // Another SDL renderer: the old one's textures went with it.
    labels_.clear();
    renderer_ = r;
  }
  forgetDeadLabels();
  ui.layout();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const Rect unclipped{{-1e8f, -1e8f}, {1e8f, 1e8f}};
  bool clipping = false;
  for (const UiSystem::Node& n : ui.nodes()) {
    if (!n.shown) continue;
    Object* o = n.rect->object();
    if (!o->activeInHierarchy()) continue;
    auto* img = o->getComponent<Image>();
    auto* txt = o->getComponent<Text>();
    bool drawImg = img && img->enabled();
    bool drawTxt = txt && txt->enabled() && !txt->text.empty();
    if (!drawImg && !drawTxt) continue;

    bool wantClip = n.clip.min.x > unclipped.min.x;
    if (wantClip) {
      SDL_Rect c{static_cast<int>(std::floor(n.clip.min.x)), static_cast<int>(std::floor(n.clip.min.y)),
                 static_cast<int>(std::ceil(n.clip.max.x - n.clip.min.x)),
                 static_cast<int>(std::ceil(n.clip.max.y - n.clip.min.y))};
      if (c.w <= 0 || c.h <= 0) continue;
      SDL_RenderSetClipRect(r, &c);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(r, nullptr);
      clipping = false;
    }

    Quad q;
    const Transform& t = n.rect->transform();
    Rect l = n.rect->localRect();
    auto scr = [&](float x, float y) { return ui.toScreen(*n.canvas, t.transformPoint(Vec3(x, y, 0))); };
    q.p00 = scr(l.min.x, l.min.y);
    q.e1 = scr(l.max.x, l.min.y) - q.p00;
    q.e2 = scr(l.min.x, l.max.y) - q.p00;
    q.width = glm::length(q.e1);
    q.height = glm::length(q.e2);
    if (q.width < 0.5f || q.height < 0.5f) continue;
    Vec2 size = n.rect->size();
    q.pxPerUnit = size.y > 0 ? q.height / size.y : 1;
    // On the screen (y down) an unmirrored rectangle has e1 x e2 < 0.
    q.mirrored = q.e1.x * q.e2.y - q.e1.y * q.e2.x > 0;
    Vec2 across = q.mirrored ? -q.e1 : q.e1;
    q.angle = std::atan2(across.y, across.x) * kRad2Deg;

    if (drawImg) drawImage(r, *img, q);
    if (drawTxt) drawText(r, *txt, q);
  }
  if (clipping) SDL_RenderSetClipRect(r, nullptr);
}

void UiPainter::drawImage(SDL_Renderer* r, const Image& img, const Quad& q) {
  Color c = img.color * img.tint;
  if (c.a <= 0.002f) return;
  const Sprite* s = (!img.sprite.empty() && sprites_) ? sprites_(img.sprite) : nullptr;
  if (!s || !s->texture) {
    drawPanel(r, img, q, c);  // no sprite, or a missing one: a flat panel keeps the layout readable
    return;
  }
  Region reg;
  if (img.preserveAspect && s->width > 0 && s->height > 0) {
    float want = static_cast<float>(s->width) / s->height, have = q.width / q.height;
    if (have > want) {
      float w = want / have;
      reg.u0 = 0.5f - w / 2;
      reg.u1 = 0.5f + w / 2;
    } else {
      float h = have / want;
      reg.v0 = 0.5f - h / 2;
      reg.v1 = 0.5f + h / 2;
    }
  }
  SDL_Color col = toSdl(c);
  Mesh& m = freshMesh();
  auto uvOf = [&](const Region& g, float s_, float t_) {
    // Texture coordinates run down; the element's v runs up.
    return Vec2(g.tu0 + s_ * (g.tu1 - g.tu0), 1 - (g.tv0 + t_ * (g.tv1 - g.tv0)));
  };
  if (img.fillMethod == FillMethod::Radial360) {
    if (img.fillAmount() <= 0) return;
    const std::vector<Vec2>& pts = radialPoints(img);
    for (Vec2 p : pts) {
      Vec2 at(reg.u0 + p.x * (reg.u1 - reg.u0), reg.v0 + p.y * (reg.v1 - reg.v0));
      m.add(q.at(at.x, at.y), col, uvOf(reg, p.x, p.y));
    }
    m.fan(0, 1, static_cast<int>(pts.size()) - 1, false);
  } else {
    Region g = fillRegion(img, reg);
    if (g.u1 <= g.u0 || g.v1 <= g.v0) return;
    int a = m.add(q.at(g.u0, g.v0), col, {g.tu0, 1 - g.tv0});
    m.add(q.at(g.u1, g.v0), col, {g.tu1, 1 - g.tv0});
    m.add(q.at(g.u1, g.v1), col, {g.tu1, 1 - g.tv1});
    m.add(q.at(g.u0, g.v1), col, {g.tu0, 1 - g.tv1});
    m.idx = {a, a + 1, a + 2, a, a + 2, a + 3};
  }
  m.draw(r, s->texture);
}

namespace {

// The outline of a rounded rectangle w x h (pixels, y up from its bottom-left), pulled in by
// `inset`, into `pts`.
void roundedOutline(float w, float h, float rad, float inset, std::vector<Vec2>& pts) {
  pts.clear();
  float r = std::max(0.0f, rad - inset);
  const int seg = rad < 0.75f ? 1 : std::clamp(static_cast<int>(rad / 3), 3, 12);
  const Vec2 corners[4] = {{w - rad, rad}, {w - rad, h - rad}, {rad, h - rad}, {rad, rad}};
  const float starts[4] = {-90, 0, 90, 180};
  for (int k = 0; k < 4; ++k) {
    if (rad < 0.75f) {
      // Square corners: one point each, pulled in diagonally.
      Vec2 c = corners[k];
      Vec2 d(c.x > w / 2 ? -1.0f : 1.0f, c.y > h / 2 ? -1.0f : 1.0f);
      pts.push_back(c + d * inset);
      continue;
    }
    for (int i = 0; i <= seg; ++i) {
      float a = (starts[k] + 90.0f * i / seg) * kDeg2Rad;
      pts.push_back(corners[k] + Vec2(std::cos(a), std::sin(a)) * r);
    }
  }
}

std::vector<Vec2>& outlineScratch(int which) {
  static std::vector<Vec2> lists[2];
  return lists[which];
}

}  // namespace

void UiPainter::drawPanel(SDL_Renderer* r, const Image& img, const Quad& q, Color c) {
  SDL_Color col = toSdl(c);
  Mesh& m = freshMesh();
  float outline = img.outlineWidth * q.pxPerUnit;
  float fullRad = std::min({img.cornerRadius * q.pxPerUnit, q.width / 2, q.height / 2});
  if (img.fillMethod == FillMethod::Radial360) {
    if (img.fillAmount() > 0) {
      const std::vector<Vec2>& pts = radialPoints(img);
      for (Vec2 p : pts) m.add(q.at(p.x, p.y), col);
      m.fan(0, 1, static_cast<int>(pts.size()) - 1, false);
    }
  } else {
    Region g = fillRegion(img, Region{});
    if (g.u1 > g.u0 && g.v1 > g.v0) {
      // The filled part in pixels, mapped through the quad.
      float w = (g.u1 - g.u0) * q.width, h = (g.v1 - g.v0) * q.height;
      float rad = std::min({img.cornerRadius * q.pxPerUnit, w / 2, h / 2});
      auto map = [&](Vec2 p) { return q.at(g.u0 + p.x / q.width, g.v0 + p.y / q.height); };
      int centre = m.add(map({w / 2, h / 2}), col);
      std::vector<Vec2>& edge = outlineScratch(0);
      roundedOutline(w, h, rad, 0, edge);
      for (Vec2 p : edge) m.add(map(p), col);
      m.fan(centre, centre + 1, static_cast<int>(m.v.size()) - 1, true);
    }
  }
  if (outline >= 0.5f) {
    // A ring between the outer edge and the edge pulled in by the border's width.
    SDL_Color oc = toSdl(img.outlineColor * Color(1, 1, 1, c.a));
    auto map = [&](Vec2 p) { return q.at(p.x / q.width, p.y / q.height); };
    std::vector<Vec2>& outer = outlineScratch(0);
    std::vector<Vec2>& inner = outlineScratch(1);
    roundedOutline(q.width, q.height, fullRad, 0, outer);
    roundedOutline(q.width, q.height, fullRad, std::min(outline, std::min(q.width, q.height) / 2), inner);
    int base = static_cast<int>(m.v.size());
    int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
      m.add(map(outer[i]), oc);
      m.add(map(inner[i]), oc);
    }
    for (int i = 0; i < n; ++i) {
      int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
      m.idx.insert(m.idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  m.draw(r, nullptr);
}

void UiPainter::drawText(SDL_Renderer* r, Text& text, const Quad& q) {
  const int px = text.pixelSize(q.pxPerUnit);
  if (px <= 0) return;
  int wrap = text.wrap ? std::max(1, static_cast<int>(std::lround(q.width))) : 0;
  Label& l = labels_[&text];
  if (l.life != text.life()) {
    // A new label (or a new one where a destroyed one lived).
    if (l.texture) SDL_DestroyTexture(l.texture);
    l = Label{};
    l.life = text.life();
  }
  Color rgb{text.color.r, text.color.g, text.color.b, 1};
  if (!l.texture || l.text != text.text || l.px != px || !(l.color == rgb) || l.wrap != wrap ||
      l.font != text.font || l.align != text.alignment) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    l.texture = nullptr;
    l.text = text.text;
    l.px = px;
    l.color = rgb;
    l.wrap = wrap;
    l.font = text.font;
    l.align = text.alignment;
    TTF_Font* f = font(text.font, px);
    if (!f) return;
    int col = static_cast<int>(text.alignment) % 3;
    TTF_SetFontWrappedAlign(f, col == 0 ? TTF_WRAPPED_ALIGN_LEFT : col == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Color fg = toSdl(rgb);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.text.c_str(), fg, static_cast<Uint32>(wrap));
    if (!s) return;
    l.texture = makeTexture(r, s);
    l.w = s->w;
    l.h = s->h;
    SDL_FreeSurface(s);
    ++text.renders_;
    if (!l.texture) return;
  }
  if (!l.texture) return;

  // Where the text's box sits inside the element, measured from its top-left in pixels.
  int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  float x0 = col == 0 ? 0 : col == 1 ? (q.width - l.w) / 2 : q.width - l.w;
  float y0 = row == 0 ? 0 : row == 1 ? (q.height - l.h) / 2 : q.height - l.h;
  float cu = (x0 + l.w / 2.0f) / q.width, cv = 1 - (y0 + l.h / 2.0f) / q.height;
  Vec2 c = q.at(cu, cv);
  SDL_FRect dst{c.x - l.w / 2.0f, c.y - l.h / 2.0f, static_cast<float>(l.w), static_cast<float>(l.h)};
  // As triangles tinted by their corners, not a copy with the texture's colour and alpha mods: the
  // same picture, which the renderer's own triangles draw several times faster than SDL's copy.
  const float turn = q.angle * kDeg2Rad, ca = std::cos(turn), sa = std::sin(turn);
  auto copy = [&](SDL_FRect d, SDL_Color colour) {
    if (q.angle == 0) {
      // Upright, on whole pixels (where SDL's copy puts it): a glyph's texels a pixel each.
      d.x = static_cast<float>(static_cast<int>(d.x));
      d.y = static_cast<float>(static_cast<int>(d.y));
    }
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2, hw = d.w / 2, hh = d.h / 2;
    const float corner[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      // Turned clockwise on screen about the box's centre, as SDL_RenderCopyEx turns it.
      const float x = corner[i][0], y = corner[i][1];
      const bool right = (i == 1 || i == 2) != q.mirrored;
      v[i] = {{cx + x * ca - y * sa, cy + x * sa + y * ca}, colour, {right ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f}};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderGeometry(r, l.texture, v, 4, idx, 6);
  };
  const Uint8 alpha = toSdl(text.color * text.tint).a;
  if (text.shadow) {
    float off = std::max(1.0f, px * 0.06f);
    copy({dst.x + off, dst.y + off, dst.w, dst.h}, SDL_Color{0, 0, 0, static_cast<Uint8>(alpha * 0.6f)});
  }
  const SDL_Color mod = toSdl(text.tint);
  copy(dst, SDL_Color{mod.r, mod.g, mod.b, alpha});
}

}  // namespace eng
