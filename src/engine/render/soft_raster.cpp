#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

inline int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

struct Edge {
  float a, b, c;  // inside where a x + b y + c > 0 (or = 0 on a top or left edge)
  bool topLeft;
};

Edge edge(const SDL_FPoint& p, const SDL_FPoint& q, float sign) {
  Edge e{(p.y - q.y) * sign, (q.x - p.x) * sign, (p.x * q.y - p.y * q.x) * sign, false};
  e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

// A vertex attribute as a plane over the triangle: f(x, y) = f0 + (x - x0) dx + (y - y0) dy.
struct Plane {
  float f0, dx, dy;
};

Plane plane(float f0, float f1, float f2, const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2,
            float area) {
  const float a1 = f1 - f0, a2 = f2 - f0;
  return {f0, (a1 * (p2.y - p0.y) - a2 * (p1.y - p0.y)) / area, (a2 * (p1.x - p0.x) - a1 * (p2.x - p0.x)) / area};
}

// Two 8-bit lanes of a pixel (bytes 0 and 2, or 1 and 3 shifted down) blended by w of 256.
inline Uint32 lanes(Uint32 a, Uint32 b, Uint32 w) {
  constexpr Uint32 m = 0x00FF00FF;
  return (((a & m) * (256 - w) + (b & m) * w) >> 8) & m;
}

// The texel at (u, v) in texel units, blended between the four around it (two channels a step).
[[gnu::always_inline]] inline void bilinear(const TexelView& t, float u, float v, int out[4]) {
  const float fu = u - 0.5f, fv = v - 0.5f;
  const int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
  const Uint32 wx = static_cast<Uint32>((fu - static_cast<float>(x0)) * 256.0f);
  const Uint32 wy = static_cast<Uint32>((fv - static_cast<float>(y0)) * 256.0f);
  const int xa = std::clamp(x0, 0, t.w - 1), xb = std::clamp(x0 + 1, 0, t.w - 1);
  const int ya = std::clamp(y0, 0, t.h - 1), yb = std::clamp(y0 + 1, 0, t.h - 1);
  const Uint8* r0 = t.pixels + static_cast<ptrdiff_t>(ya) * t.pitch;
  const Uint8* r1 = t.pixels + static_cast<ptrdiff_t>(yb) * t.pitch;
  Uint32 p00, p01, p10, p11;
  std::memcpy(&p00, r0 + 4 * xa, 4);
  std::memcpy(&p01, r0 + 4 * xb, 4);
  std::memcpy(&p10, r1 + 4 * xa, 4);
  std::memcpy(&p11, r1 + 4 * xb, 4);
  if (((p00 | p01 | p10 | p11) & SDL_SwapLE32(0xFF000000u)) == 0) {
    out[0] = out[1] = out[2] = out[3] = 0;  // clear all round: nothing to blend
    return;
  }
  const Uint32 even = lanes(lanes(p00, p01, wx), lanes(p10, p11, wx), wy);
  const Uint32 odd = lanes(lanes(p00 >> 8, p01 >> 8, wx), lanes(p10 >> 8, p11 >> 8, wx), wy);
  const Uint32 px = even | (odd << 8);  // the bytes back where they were: r, g, b, a
  const Uint8* c = reinterpret_cast<const Uint8*>(&px);
  for (int k = 0; k < 4; ++k) out[k] = c[k];
}

template <bool Textured, bool Add, bool Flat, bool Linear = false>
void spans(SDL_Surface& target, const SDL_Rect& clip, const TexelView* tex, const SDL_Vertex& v0, const SDL_Vertex& v1,
           const SDL_Vertex& v2) {
  const SDL_FPoint &p0 = v0.position, &p1 = v1.position, &p2 = v2.position;
  const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (!(std::fabs(area) > 1e-6f)) return;
  const float sign = area > 0 ? 1.0f : -1.0f;
  const Edge e[3] = {edge(p1, p2, sign), edge(p2, p0, sign), edge(p0, p1, sign)};
  const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
  const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
  const int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::floor(maxY - 0.5f)));
  const int bx0 = std::max(clip.x, static_cast<int>(std::ceil(minX - 0.5f)));
  const int bx1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::floor(maxX - 0.5f)));
  if (y0 > y1 || bx0 > bx1) return;

  const float tw = Textured ? static_cast<float>(tex->w) : 0, th = Textured ? static_cast<float>(tex->h) : 0;
  const Plane pu = plane(v0.tex_coord.x * tw, v1.tex_coord.x * tw, v2.tex_coord.x * tw, p0, p1, p2, area);
  const Plane pv = plane(v0.tex_coord.y * th, v1.tex_coord.y * th, v2.tex_coord.y * th, p0, p1, p2, area);
  const Plane pr = plane(v0.color.r, v1.color.r, v2.color.r, p0, p1, p2, area);
  const Plane pg = plane(v0.color.g, v1.color.g, v2.color.g, p0, p1, p2, area);
  const Plane pb = plane(v0.color.b, v1.color.b, v2.color.b, p0, p1, p2, area);
  const Plane pa = plane(v0.color.a, v1.color.a, v2.color.a, p0, p1, p2, area);
  const int fr = v0.color.r, fg = v0.color.g, fb = v0.color.b, fa = v0.color.a;

  for (int y = y0; y <= y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    int xl = bx0, xr = bx1;
    bool empty = false;
    for (const Edge& g : e) {
      const float d = g.b * yc + g.c;
      if (g.a > 0) {
        const float t = -d / g.a - 0.5f;
        xl = std::max(xl, g.topLeft ? static_cast<int>(std::ceil(t)) : static_cast<int>(std::floor(t)) + 1);
      } else if (g.a < 0) {
        const float t = -d / g.a - 0.5f;
        xr = std::min(xr, g.topLeft ? static_cast<int>(std::floor(t)) : static_cast<int>(std::ceil(t)) - 1);
      } else if (g.topLeft ? d < 0 : d <= 0) {
        empty = true;
      }
    }
    if (empty || xl > xr) continue;
    const float xc = static_cast<float>(xl) + 0.5f, dxs = xc - p0.x, dys = yc - p0.y;
    float u = pu.f0 + dxs * pu.dx + dys * pu.dy, v = pv.f0 + dxs * pv.dx + dys * pv.dy;
    float r = pr.f0 + dxs * pr.dx + dys * pr.dy, gg = pg.f0 + dxs * pg.dx + dys * pg.dy;
    float b = pb.f0 + dxs * pb.dx + dys * pb.dy, a = pa.f0 + dxs * pa.dx + dys * pa.dy;
    Uint8* dst = static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch + 4 * xl;
    for (int x = xl; x <= xr; ++x, dst += 4) {
      int sr, sg, sb, sa;
      const int cr = Flat ? fr : static_cast<int>(r), cg = Flat ? fg : static_cast<int>(gg);
      const int cb = Flat ? fb : static_cast<int>(b), ca = Flat ? fa : static_cast<int>(a);
      if (Textured && Linear) {
        int t[4];
        bilinear(*tex, u, v, t);
        sa = div255(t[3] * ca);
        sr = div255(t[0] * cr);
        sg = div255(t[1] * cg);
        sb = div255(t[2] * cb);
      } else if (Textured) {
        const int tx = std::clamp(static_cast<int>(u), 0, tex->w - 1), ty = std::clamp(static_cast<int>(v), 0, tex->h - 1);
        const Uint8* t = tex->pixels + static_cast<ptrdiff_t>(ty) * tex->pitch + 4 * tx;
        sa = div255(t[3] * ca);
        sr = div255(t[0] * cr);
        sg = div255(t[1] * cg);
        sb = div255(t[2] * cb);
      } else {
        sr = cr, sg = cg, sb = cb, sa = ca;
      }
      if (!Flat) r += pr.dx, gg += pg.dx, b += pb.dx, a += pa.dx;
      if (Textured) u += pu.dx, v += pv.dx;
      if (sa == 0) continue;
      if (Add) {
        dst[0] = static_cast<Uint8>(std::min(255, dst[0] + div255(sr * sa)));
        dst[1] = static_cast<Uint8>(std::min(255, dst[1] + div255(sg * sa)));
        dst[2] = static_cast<Uint8>(std::min(255, dst[2] + div255(sb * sa)));
      } else if (sa == 255) {
        dst[0] = static_cast<Uint8>(sr), dst[1] = static_cast<Uint8>(sg), dst[2] = static_cast<Uint8>(sb), dst[3] = 255;
      } else {
        const int k = 255 - sa;
        dst[0] = static_cast<Uint8>(div255(sr * sa + dst[0] * k));
        dst[1] = static_cast<Uint8>(div255(sg * sa + dst[1] * k));
        dst[2] = static_cast<Uint8>(div255(sb * sa + dst[2] * k));
        dst[3] = static_cast<Uint8>(sa + div255(dst[3] * k));
      }
    }
  }
}

template <bool Textured, bool Add>
void triangle(SDL_Surface& target, const SDL_Rect& clip, const TexelView* tex, const SDL_Vertex& a,
              const SDL_Vertex& b, const SDL_Vertex& c, bool linear) {
  if (Textured && linear) {
    // Shown at its own size (a texel a pixel, upright), filtering changes nothing: skip it.
    const SDL_FPoint &p0 = a.position, &p1 = b.position, &p2 = c.position;
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (std::fabs(area) > 1e-6f) {
      const float tw = static_cast<float>(tex->w), th = static_cast<float>(tex->h);
      const Plane pu = plane(a.tex_coord.x * tw, b.tex_coord.x * tw, c.tex_coord.x * tw, p0, p1, p2, area);
      const Plane pv = plane(a.tex_coord.y * th, b.tex_coord.y * th, c.tex_coord.y * th, p0, p1, p2, area);
      const bool unscaled = std::fabs(pu.dx - 1) < 0.01f && std::fabs(pv.dy - 1) < 0.01f && std::fabs(pu.dy) < 0.01f &&
                            std::fabs(pv.dx) < 0.01f;
      if (!unscaled) {
        spans<Textured, Add, false, true>(target, clip, tex, a, b, c);
        return;
      }
    }
  }
  const bool flat = a.color.r == b.color.r && a.color.r == c.color.r && a.color.g == b.color.g &&
                    a.color.g == c.color.g && a.color.b == b.color.b && a.color.b == c.color.b &&
                    a.color.a == b.color.a && a.color.a == c.color.a;
  if (flat) {
    spans<Textured, Add, true>(target, clip, tex, a, b, c);
  } else {
    spans<Textured, Add, false>(target, clip, tex, a, b, c);
  }
}

}  // namespace

void resampleLinear(const TexelView& src, int w, int h, std::vector<Uint8>& out) {
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const float sx = static_cast<float>(src.w) / static_cast<float>(w), sy = static_cast<float>(src.h) / static_cast<float>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int t[4];
      bilinear(src, (static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy, t);
      Uint8* o = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      for (int k = 0; k < 4; ++k) o[k] = static_cast<Uint8>(t[k]);
    }
}

bool rasterTriangles(SDL_Surface& target, const SDL_Rect& clip, const TexelView* texture, SDL_BlendMode blend,
                     const SDL_Vertex* v, const int* idx, int n, bool linear) {
  if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
  if (target.format->format != SDL_PIXELFORMAT_RGBA32) return false;
  if (texture && (!texture->pixels || texture->w <= 0 || texture->h <= 0)) return false;
  SDL_Rect c;
  const SDL_Rect whole{0, 0, target.w, target.h};
  if (!SDL_IntersectRect(&clip, &whole, &c)) return true;
  const bool add = blend == SDL_BLENDMODE_ADD;
  for (int i = 0; i + 2 < n; i += 3) {
    const SDL_Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &d = v[idx[i + 2]];
    if (texture) {
      add ? triangle<true, true>(target, c, texture, a, b, d, linear)
          : triangle<true, false>(target, c, texture, a, b, d, linear);
    } else {
      add ? triangle<false, true>(target, c, nullptr, a, b, d, false)
          : triangle<false, false>(target, c, nullptr, a, b, d, false);
    }
  }
  return true;
}

}  // namespace eng
