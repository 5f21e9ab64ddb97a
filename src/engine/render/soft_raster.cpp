/*
 * Draws indexed triangles, textured or plain, straight into the pixels of an RGBA32 surface,
 * either alpha-blended or added, and also resamples a picture to another size. rasterTriangles
 * checks the input once and cuts the clip to the surface, triangle picks how to sample and colour
 * each triangle, and spans walks its rows. With SSE2 a row is cut into short runs held in an
 * aligned scratch buffer: texels are fetched, multiplied by the colour, then composed onto the
 * target. Without SSE2 a scalar loop does the same steps pixel by pixel. Both the filtered
 * triangles and resampleLinear read their texels through bilinear.
 */
#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/pixel_math.h"

namespace eng {
namespace {

// One side of a triangle as a half-plane. The coefficients are not normalised, so only the sign of
// a x + b y + c has meaning, not its size as a distance.
struct Edge {
  float a, b, c;  // inside where a x + b y + c > 0 (or = 0 on a top or left edge)
  bool topLeft;
};

// The expression is the cross product of q - p with the point minus p, so it is zero along the
// line through p and q. The sign of the triangle's area turns it round when the vertices run the
// other way, which keeps the inside positive for both windings.
Edge edge(const SDL_FPoint& p, const SDL_FPoint& q, float sign) {
  Edge e{(p.y - q.y) * sign, (q.x - p.x) * sign, (p.x * q.y - p.y * q.x) * sign, false};
  // With y pointing down, a > 0 means the inside lies to the right (a left edge), and a == 0 with
  // b > 0 means it lies below (a top edge). Two triangles on opposite sides of a shared edge get
  // opposite a and b, so just one of them owns the pixel centres exactly on it: no gap, and no
  // pixel blended twice.
  e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

// A vertex attribute as a plane over the triangle: f(x, y) = f0 + (x - x0) dx + (y - y0) dy.
struct Plane {
  float f0, dx, dy;
};

// Solves for the two slopes from the differences along p0p1 and p0p2. The area is the signed cross
// product of those same sides in the same order, and must not be zero. With points (0,0), (4,0),
// (0,4) and values 0, 8, 0 the area is 16, so dx = 8 * 4 / 16 = 2 and dy = 0.
Plane plane(float f0, float f1, float f2, const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2,
            float area) {
  const float a1 = f1 - f0, a2 = f2 - f0;
  return {f0, (a1 * (p2.y - p0.y) - a2 * (p1.y - p0.y)) / area, (a2 * (p1.x - p0.x) - a1 * (p2.x - p0.x)) / area};
}

// Two 8-bit lanes of a pixel (bytes 0 and 2, or 1 and 3 shifted down) blended by w of 256.
inline Uint32 lanes(Uint32 a, Uint32 b, Uint32 w) {
  constexpr Uint32 m = 0x00FF00FF;
  // Each lane has 16 bits to work in, and the two weights add up to 256, so the largest sum is 255
  // * 256 = 65280 and nothing carries into the neighbouring lane. The shift truncates: 0 and 255
  // at w = 128 give 127.
  return (((a & m) * (256 - w) + (b & m) * w) >> 8) & m;
}

// The texel at (u, v) in texel units, blended between the four around it (two channels a step).
[[gnu::always_inline]] inline void bilinear(const TexelView& t, float u, float v, int out[4]) {
  // Texel centres sit at half units, so u = 1.25 gives fu = 0.75: texel 0 with weight 64 and texel
  // 1 with weight 192 of 256.
  const float fu = u - 0.5f, fv = v - 0.5f;
  // floor, not a cast, because fu is negative in the first half texel: u = 0.2 gives x0 = -1 and a
  // weight that is still positive. Both neighbours then clamp to texel 0, so the border colour is
  // held.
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
  // The mask picks the fourth byte in memory, the alpha, whatever the byte order of the machine.
  // The colour of fully clear texels is dropped here, which compositing cannot notice since it
  // leaves the target alone at alpha 0.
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

#ifdef __SSE2__
// The run kernels work on pixels as 32-bit words whose bytes are r, g, b, a in memory (RGBA32).
constexpr int kRun = 64;

// n texels at (u + i du, v + i dv), the nearest one each, clamped to the texture as the scalar
// code clamps them (truncation, then the edge).
void nearestRun(const TexelView& t, float u, float v, float du, float dv, int n, Uint32* out) {
  // v must already lie inside the texture, as the copy below does no clamping of the row.
  if (dv == 0 && std::fabs(du - 1) < 1e-3f && v >= 0 && v < static_cast<float>(t.h)) {
    // Along a texture row a texel a pixel (an upright picture at its own size): when the run's
    // ends land n - 1 texels apart inside the row, every texel between follows the one before
    // (each step moves by 0 or 1 texel, or by 1 or 2), so the run is the row's texels as they lie.
    const float last = u + static_cast<float>(n - 1) * du;
    const int first = static_cast<int>(u);
    // For example u = 10.5, du = 1, n = 64 ends at 73.5, and 73 = 10 + 63, so 64 texels are
    // copied. With u = 10.02 and du = 0.9995 the end is about 72.99; 72 is not 73, so some texel
    // repeats and the general loop has to do it.
    if (u >= 0 && last < static_cast<float>(t.w) && static_cast<int>(last) == first + n - 1) {
      std::memcpy(out, t.pixels + static_cast<ptrdiff_t>(static_cast<int>(v)) * t.pitch + 4 * first,
                  4 * static_cast<size_t>(n));
      return;
    }
  }
  const __m128 step = _mm_set_ps(3, 2, 1, 0);
  __m128 uu = _mm_add_ps(_mm_set1_ps(u), _mm_mul_ps(step, _mm_set1_ps(du)));
  __m128 vv = _mm_add_ps(_mm_set1_ps(v), _mm_mul_ps(step, _mm_set1_ps(dv)));
  const __m128 du4 = _mm_set1_ps(4 * du), dv4 = _mm_set1_ps(4 * dv);
  const __m128 zero = _mm_setzero_ps();
  const __m128 maxU = _mm_set1_ps(static_cast<float>(t.w - 1)), maxV = _mm_set1_ps(static_cast<float>(t.h - 1));
  alignas(16) int tx[4], ty[4];
  for (int i = 0; i < n; i += 4) {
    // Clamping comes before the conversion so that far-off coordinates still fit an int. The
    // result matches truncating first: -0.3 becomes texel 0 either way, and anything past the last
    // texel becomes w - 1.
    _mm_store_si128(reinterpret_cast<__m128i*>(tx), _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(uu, zero), maxU)));
    _mm_store_si128(reinterpret_cast<__m128i*>(ty), _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(vv, zero), maxV)));
    // Coordinates are computed four at a time, but only the texels that belong to the run are
    // fetched.
    const int m = std::min(4, n - i);
    for (int k = 0; k < m; ++k)
      std::memcpy(out + i + k, t.pixels + static_cast<ptrdiff_t>(ty[k]) * t.pitch + 4 * tx[k], 4);
    uu = _mm_add_ps(uu, du4);
    vv = _mm_add_ps(vv, dv4);
  }
}

// Texels times one colour (0..255 a channel).
void tintRun(Uint32* px, int n, int r, int g, int b, int a) {
  if (r == 255 && g == 255 && b == 255 && a == 255) return;  // div255(t * 255) == t
  const __m128i zero = _mm_setzero_si128();
  const __m128i c = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b),
                                   static_cast<short>(a), static_cast<short>(r), static_cast<short>(g),
                                   static_cast<short>(b), static_cast<short>(a));
  // The last step may go past n. That stays within the scratch buffer because kRun is a multiple
  // of four, and compose reads no pixel beyond n. The aligned loads also need px on a 16-byte
  // boundary.
  for (int i = 0; i < n; i += 4) {
    __m128i* q = reinterpret_cast<__m128i*>(px + i);
    const __m128i p = _mm_load_si128(q);
    // A product is at most 255 * 255 = 65025, which fits a 16-bit lane read as unsigned.
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), c));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), c));
    _mm_store_si128(q, _mm_packus_epi16(lo, hi));
  }
}

// Colours interpolated along the run (r + i dr, ...), truncated as the scalar code truncates them
// and kept to 0..255; they multiply the texels, or are the pixels when untextured.
void shadeRun(Uint32* px, int n, bool textured, float r, float g, float b, float a, float dr, float dg, float db,
              float da) {
  const __m128 step = _mm_set_ps(3, 2, 1, 0);
  __m128 vr = _mm_add_ps(_mm_set1_ps(r), _mm_mul_ps(step, _mm_set1_ps(dr)));
  __m128 vg = _mm_add_ps(_mm_set1_ps(g), _mm_mul_ps(step, _mm_set1_ps(dg)));
  __m128 vb = _mm_add_ps(_mm_set1_ps(b), _mm_mul_ps(step, _mm_set1_ps(db)));
  __m128 va = _mm_add_ps(_mm_set1_ps(a), _mm_mul_ps(step, _mm_set1_ps(da)));
  const __m128 sr = _mm_set1_ps(4 * dr), sg = _mm_set1_ps(4 * dg), sb = _mm_set1_ps(4 * db), sa = _mm_set1_ps(4 * da);
  const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f);
  const __m128i zero = _mm_setzero_si128();
  for (int i = 0; i < n; i += 4) {
    // Float rounding can carry a colour slightly past its range at the triangle's border; the
    // clamp keeps it within a byte before the lanes are packed and multiplied.
    auto lane = [&](__m128 f) { return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(f, lo), hi)); };
    const __m128i rg = _mm_packs_epi32(lane(vr), lane(vg));  // r0..r3 g0..g3
    const __m128i ba = _mm_packs_epi32(lane(vb), lane(va));  // b0..b3 a0..a3
    // Two rounds of interleaving turn rows of channels into pixels: first r0 b0 r1 b1 ... and g0
    // a0 g1 a1 ..., then r0 g0 b0 a0 r1 g1 b1 a1, the order the texel bytes have once widened to
    // 16 bits.
    const __m128i rb = _mm_unpacklo_epi16(rg, ba), ga = _mm_unpackhi_epi16(rg, ba);
    const __m128i c01 = _mm_unpacklo_epi16(rb, ga), c23 = _mm_unpackhi_epi16(rb, ga);  // r g b a per pixel
    __m128i* q = reinterpret_cast<__m128i*>(px + i);
    if (textured) {
      const __m128i p = _mm_load_si128(q);
      const __m128i l = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), c01));
      const __m128i h = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), c23));
      _mm_store_si128(q, _mm_packus_epi16(l, h));
    } else {
      _mm_store_si128(q, _mm_packus_epi16(c01, c23));
    }
    vr = _mm_add_ps(vr, sr), vg = _mm_add_ps(vg, sg), vb = _mm_add_ps(vb, sb), va = _mm_add_ps(va, sa);
  }
}

// Four source pixels over four target pixels: c = (s a + d (255 - a)) / 255, and the target's
// alpha a + d (255 - a) / 255 (the same sum with the source's alpha taken as 255).
inline __m128i blend4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i a = spreadAlpha(s);
  const __m128i s1 = _mm_or_si128(s, alphaByte);
  // Flipping all bits of a byte gives 255 minus it. The two weights thus add up to 255 and each
  // sum stays within 65025. With s = 200, a = 128, d = 100: 200 * 128 + 100 * 127 = 38300, which
  // is 150 after the division.
  const __m128i k = _mm_xor_si128(a, _mm_set1_epi8(static_cast<char>(0xFF)));
  const __m128i lo = div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(a, zero)),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(k, zero))));
  const __m128i hi = div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(a, zero)),
                                            _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(k, zero))));
  return _mm_packus_epi16(lo, hi);
}

// Four source pixels added to four target pixels by their alpha, the target's alpha kept.
inline __m128i add4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = spreadAlpha(s);
  const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(a, zero)));
  const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(a, zero)));
  // Clearing the alpha byte of the addend is what keeps the target's alpha. The saturating add
  // below then holds bright sums at 255 (200 + 100 gives 255) instead of wrapping round.
  const __m128i rgb = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
  return _mm_adds_epu8(d, rgb);
}

// Runs the four-pixel kernel over n pixels (the last few through a scratch copy): groups whose
// source is clear all through are left alone, opaque ones stored as they are when blending.
template <bool Add>
inline void compose(Uint8* dst, const Uint32* src, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  // src must be 16-byte aligned, as the scratch run is. dst may start at any pixel, hence the
  // unaligned loads and stores.
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_load_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    // At alpha 0 both modes would give the target back unchanged, so the group needs neither a
    // read nor a write of it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    __m128i* d = reinterpret_cast<__m128i*>(dst + 4 * i);
    // Only blending may take this way: an opaque source replaces the target there, while adding
    // still needs the target's colour. A group with mixed alphas goes through the kernel.
    if (!Add && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(d, s);
      continue;
    }
    _mm_storeu_si128(d, Add ? add4(s, _mm_loadu_si128(d)) : blend4(s, _mm_loadu_si128(d)));
  }
  if (i < n) {
    // Whole groups of four would reach target pixels beyond the span, which may belong to another
    // triangle or lie outside the clip. So the last one to three pixels are worked on in a copy,
    // and only those are written back.
    alignas(16) Uint32 s[4] = {0, 0, 0, 0}, d[4] = {0, 0, 0, 0};
    const int m = n - i;
    for (int k = 0; k < m; ++k) s[k] = src[i + k];
    for (int k = 0; k < m; ++k) std::memcpy(d + k, dst + 4 * (i + k), 4);  // fixed-size: no call
    const __m128i r = Add ? add4(_mm_load_si128(reinterpret_cast<const __m128i*>(s)), _mm_load_si128(reinterpret_cast<const __m128i*>(d)))
                          : blend4(_mm_load_si128(reinterpret_cast<const __m128i*>(s)), _mm_load_si128(reinterpret_cast<const __m128i*>(d)));
    _mm_store_si128(reinterpret_cast<__m128i*>(d), r);
    for (int k = 0; k < m; ++k) std::memcpy(dst + 4 * (i + k), d + k, 4);
  }
}

void blendRun(Uint8* dst, const Uint32* src, int n) { compose<false>(dst, src, n); }
void addRun(Uint8* dst, const Uint32* src, int n) { compose<true>(dst, src, n); }
#endif

// The switches are template parameters, so their tests cost nothing per pixel. Flat takes v0's
// colour for the whole triangle and is right only when all three vertices share it. clip must lie
// inside the target, since writes are not checked again.
template <bool Textured, bool Add, bool Flat, bool Linear = false>
void spans(SDL_Surface& target, const SDL_Rect& clip, const TexelView* tex, const SDL_Vertex& v0, const SDL_Vertex& v1,
           const SDL_Vertex& v2) {
  const SDL_FPoint &p0 = v0.position, &p1 = v1.position, &p2 = v2.position;
  const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  // Written as a negated comparison so that a NaN area is turned away too, along with triangles
  // too thin to divide by.
  if (!(std::fabs(area) > 1e-6f)) return;
  const float sign = area > 0 ? 1.0f : -1.0f;
  const Edge e[3] = {edge(p1, p2, sign), edge(p2, p0, sign), edge(p0, p1, sign)};
  const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
  const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
  // Rows and columns count by their centres, at y + 0.5. A triangle from 2.3 to 5.4 covers rows
  // ceil(1.8) = 2 to floor(4.9) = 4, whose centres are 2.5 to 4.5.
  const int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::floor(maxY - 0.5f)));
  const int bx0 = std::max(clip.x, static_cast<int>(std::ceil(minX - 0.5f)));
  const int bx1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::floor(maxX - 0.5f)));
  if (y0 > y1 || bx0 > bx1) return;

  // Texture coordinates run from 0 to 1 across the picture; scaled here, u and v are in texels
  // from now on, as the samplers expect.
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
    // Each edge narrows the row from one side, and what is left after all three is the span. Take
    // an upright edge at x = 10.5, so t = 10: as a left edge it starts the span at pixel 10, as a
    // right edge it ends it at ceil(10) - 1 = 9. Neighbours meet there without overlap.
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
    // Attributes are taken at the centre of the first pixel, measured from p0, where the planes
    // are anchored.
    const float xc = static_cast<float>(xl) + 0.5f, dxs = xc - p0.x, dys = yc - p0.y;
    float u = pu.f0 + dxs * pu.dx + dys * pu.dy, v = pv.f0 + dxs * pv.dx + dys * pv.dy;
    float r = pr.f0 + dxs * pr.dx + dys * pr.dy, gg = pg.f0 + dxs * pg.dx + dys * pg.dy;
    float b = pb.f0 + dxs * pb.dx + dys * pb.dy, a = pa.f0 + dxs * pa.dx + dys * pa.dy;
    Uint8* dst = static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch + 4 * xl;
#ifdef __SSE2__
    // In runs of up to kRun pixels: the texels fetched, tinted, then blended four at a time.
    alignas(16) Uint32 px[kRun];
    // Each run starts from the span's first values plus i0 steps rather than from where the last
    // run ended, so rounding from the repeated additions in the kernels does not build up beyond
    // kRun pixels.
    for (int x = xl; x <= xr; x += kRun) {
      const int n = std::min(kRun, xr - x + 1);
      const float i0 = static_cast<float>(x - xl);
      if (Textured && Linear) {
        for (int i = 0; i < n; ++i) {
          int t[4];
          const float fi = i0 + static_cast<float>(i);
          bilinear(*tex, u + fi * pu.dx, v + fi * pv.dx, t);
          // Packed with red in the lowest byte, which on the little-endian machines that have SSE2
          // puts r, g, b, a in memory order.
          px[i] = static_cast<Uint32>(t[0]) | static_cast<Uint32>(t[1]) << 8 | static_cast<Uint32>(t[2]) << 16 |
                  static_cast<Uint32>(t[3]) << 24;
        }
      } else if (Textured) {
        nearestRun(*tex, u + i0 * pu.dx, v + i0 * pv.dx, pu.dx, pv.dx, n, px);
      }
      if (Flat) {
        if (Textured) {
          tintRun(px, n, fr, fg, fb, fa);
        } else {
          const Uint32 c = static_cast<Uint32>(fr) | static_cast<Uint32>(fg) << 8 | static_cast<Uint32>(fb) << 16 |
                           static_cast<Uint32>(fa) << 24;
          std::fill(px, px + n, c);
        }
      } else {
        // When untextured this fills px; when textured it multiplies the texels fetched above, so
        // the fetch has to come first.
        shadeRun(px, n, Textured, r + i0 * pr.dx, gg + i0 * pg.dx, b + i0 * pb.dx, a + i0 * pa.dx, pr.dx, pg.dx,
                 pb.dx, pa.dx);
      }
      Add ? addRun(dst + 4 * (x - xl), px, n) : blendRun(dst + 4 * (x - xl), px, n);
    }
#else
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
        // The cast truncates toward zero before the clamp, so coordinates a little outside the
        // picture land on its edge texel.
        const int tx = std::clamp(static_cast<int>(u), 0, tex->w - 1), ty = std::clamp(static_cast<int>(v), 0, tex->h - 1);
        const Uint8* t = tex->pixels + static_cast<ptrdiff_t>(ty) * tex->pitch + 4 * tx;
        sa = div255(t[3] * ca);
        sr = div255(t[0] * cr);
        sg = div255(t[1] * cg);
        sb = div255(t[2] * cb);
      } else {
        sr = cr, sg = cg, sb = cb, sa = ca;
      }
      // The steps come after this pixel's values were used and before the test for a clear pixel;
      // placed after it, skipped pixels would leave the colours and texture coordinates behind.
      if (!Flat) r += pr.dx, gg += pg.dx, b += pb.dx, a += pa.dx;
      if (Textured) u += pu.dx, v += pv.dx;
      if (sa == 0) continue;
      if (Add) {
        // Adding writes just the three colour bytes; the target's alpha stays as it was.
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
        // The alpha is not multiplied by itself as a colour would be: covering a target of alpha
        // 255 at sa = 128 gives 128 + 127 = 255, so an opaque target stays opaque.
        dst[3] = static_cast<Uint8>(sa + div255(dst[3] * k));
      }
    }
#endif
  }
}

// Chooses the cheapest spans that fits the triangle. A degenerate one falls through to the calls
// at the end, where spans drops it.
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
      // One pixel right must move one texel in u and none in v, and one pixel down the reverse,
      // within a hundredth. A mirrored picture has a slope of -1 and so is filtered.
      const bool unscaled = std::fabs(pu.dx - 1) < 0.01f && std::fabs(pv.dy - 1) < 0.01f && std::fabs(pu.dy) < 0.01f &&
                            std::fabs(pv.dx) < 0.01f;
      if (!unscaled) {
        // Filtered triangles take the interpolated colour path even when their vertices agree: the
        // slopes are then zero and the colour stays the same along the row.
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

// Writes w by h pixels of four bytes into out with no padding between rows, replacing what it
// held. src must have at least one texel each way, or the clamps in bilinear have no valid range.
void resampleLinear(const TexelView& src, int w, int h, std::vector<Uint8>& out) {
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const float sx = static_cast<float>(src.w) / static_cast<float>(w), sy = static_cast<float>(src.h) / static_cast<float>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int t[4];
      // The centre of each new pixel is mapped back to the source. Going from 4 texels to 2, sx =
      // 2 and pixel 0 samples u = 1.0, an even mix of texels 0 and 1. Just two texels across and
      // two down are mixed, so from 8 to 2 pixel 0 sees texels 1 and 2 but not 0 and 3.
      bilinear(src, (static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy, t);
      Uint8* o = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      for (int k = 0; k < 4; ++k) o[k] = static_cast<Uint8>(t[k]);
    }
}

// Returns false when it cannot take the job; those checks all come before the first write, so the
// target is untouched and the caller can draw another way. The indices must be valid for v, as no
// vertex count is passed to compare them with.
bool rasterTriangles(SDL_Surface& target, const SDL_Rect& clip, const TexelView* texture, SDL_BlendMode blend,
                     const SDL_Vertex* v, const int* idx, int n, bool linear) {
  if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
  // The loops address pixels as four bytes in the order r, g, b, a, so no other layout will do.
  if (target.format->format != SDL_PIXELFORMAT_RGBA32) return false;
  if (texture && (!texture->pixels || texture->w <= 0 || texture->h <= 0)) return false;
  SDL_Rect c;
  const SDL_Rect whole{0, 0, target.w, target.h};
  // An empty overlap is success with nothing to draw, not a refusal. The cut rectangle c is what
  // keeps the spans' writes inside the surface.
  if (!SDL_IntersectRect(&clip, &whole, &c)) return true;
  const bool add = blend == SDL_BLENDMODE_ADD;
  // Indices left over after the last full triple are ignored: n = 7 draws two triangles. They are
  // drawn in index order, which matters where blended triangles overlap.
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
