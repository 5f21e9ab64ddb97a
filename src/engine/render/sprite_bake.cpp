#include "engine/render/sprite_bake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/pixel_math.h"

namespace eng {
namespace {

// A colour as 8.8 fixed-point factors (256 = 1), clamped to 0..1 as the tinted copy would be;
// twice over (r, g, b, a, r, g, b, a), as the eight-pixel code multiplies pairs of pixels.
struct alignas(16) Factors {
  Sint16 lane[8];
  int r() const { return lane[0]; }
  int g() const { return lane[1]; }
  int b() const { return lane[2]; }
  int a() const { return lane[3]; }
};

Factors factors(const Vec4& c) {
  auto f = [](float v) { return static_cast<Sint16>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
  Factors out;
  const Sint16 v[4] = {f(c.x), f(c.y), f(c.z), f(c.w)};
  for (int i = 0; i < 8; ++i) out.lane[i] = v[i % 4];
  return out;
}

// factors(g0 + (g1 - g0) t) for n grid points at once.
void factorsBetween(const Vec4* g0, const Vec4* g1, float t, int n, Factors* out) {
  int i = 0;
#ifdef __SSE2__
  static_assert(sizeof(Vec4) == 16, "a light is four packed floats");
  const __m128 tt = _mm_set1_ps(t), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 scale = _mm_set1_ps(256.0f), half = _mm_set1_ps(0.5f);
  for (; i < n; ++i) {
    const __m128 a = _mm_loadu_ps(&g0[i].x), b = _mm_loadu_ps(&g1[i].x);
    const __m128 v = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), tt));
    const __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, zero), one), scale), half));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[i].lane), _mm_packs_epi32(q, q));
  }
#endif
  for (; i < n; ++i) out[i] = factors(g0[i] + (g1[i] - g0[i]) * t);
}

// A texel (bytes r, g, b, a) times factors, premultiplied by the alpha that gives, as RGBA32 bytes.
inline Uint32 litTexel(const Uint8* p, int fr, int fg, int fb, int fa) {
  const int a = (p[3] * fa) >> 8;
  if (a == 0) return 0;
  const int r = div255(((p[0] * fr) >> 8) * a), g = div255(((p[1] * fg) >> 8) * a), b = div255(((p[2] * fb) >> 8) * a);
  Uint32 out;
  const Uint8 bytes[4] = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
  std::memcpy(&out, bytes, 4);
  return out;
}

// The source row an output row shows, and the step along it.
const Uint8* sourceRow(const TexelView& s, bool mirrorY, int y) {
  const int sy = mirrorY ? s.h - 1 - y : y;
  return s.pixels + static_cast<ptrdiff_t>(std::clamp(sy, 0, s.h - 1)) * s.pitch;
}

inline int texelX(const TexelView& s, bool mirrorX, int x) { return std::clamp(mirrorX ? s.w - 1 - x : x, 0, s.w - 1); }

#ifdef __SSE2__
// Two texels (16-bit lanes r, g, b, a, r, g, b, a) times their factors, premultiplied: litTexel's sums.
inline __m128i litPair(__m128i t, __m128i f) {
  const __m128i c = _mm_srli_epi16(_mm_mullo_epi16(t, f), 8);
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
  const __m128i c1 = _mm_or_si128(c, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));  // alpha x 255 / 255 = alpha
  return div255x8(_mm_mullo_epi16(c1, a));
}

// Eight texels in the order the copy shows them (reversed when mirrored).
inline void loadEight(const Uint8* p, bool mirrored, __m128i& lo, __m128i& hi) {
  if (!mirrored) {
    lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  } else {  // p points at the last of the eight in memory order
    lo = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 12)), 0x1B);
    hi = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 28)), 0x1B);
  }
}

// Eight copy pixels from eight texels, the factors of pixel j being f0 + (d j) >> 3 (16-bit lanes,
// the same for both pixels of a pair but for j).
inline void litEight(const Uint8* p, bool mirrored, __m128i f0, __m128i d, Uint32* out) {
  __m128i lo, hi;
  loadEight(p, mirrored, lo, hi);
  const __m128i zero = _mm_setzero_si128();
  const __m128i j01 = _mm_set_epi16(1, 1, 1, 1, 0, 0, 0, 0), two = _mm_set1_epi16(2);
  const __m128i j23 = _mm_add_epi16(j01, two), j45 = _mm_add_epi16(j23, two), j67 = _mm_add_epi16(j45, two);
  auto f = [&](__m128i j) { return _mm_add_epi16(f0, _mm_srai_epi16(_mm_mullo_epi16(d, j), 3)); };
  const __m128i p01 = litPair(_mm_unpacklo_epi8(lo, zero), f(j01)), p23 = litPair(_mm_unpackhi_epi8(lo, zero), f(j23));
  const __m128i p45 = litPair(_mm_unpacklo_epi8(hi, zero), f(j45)), p67 = litPair(_mm_unpackhi_epi8(hi, zero), f(j67));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(p01, p23));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_packus_epi16(p45, p67));
}

#endif

// One row of output pixels x0..x1-1 of the area lit by factors a stepping towards b over a cell.
inline void bakeCell(const Uint8* src, const TexelView& source, bool mirrorX, int areaX, int x0, int x1,
                     const Factors& a, const Factors& b, Uint32* dst) {
#ifdef __SSE2__
  // Whole cells read eight texels in the source's bounds (the copy is the source's size).
  if (x1 - x0 == kBakeCell && areaX + x1 <= source.w) {
    const int t = mirrorX ? source.w - 1 - (areaX + x0) : areaX + x0;
    const __m128i fa = _mm_load_si128(reinterpret_cast<const __m128i*>(a.lane));
    const __m128i fb = _mm_load_si128(reinterpret_cast<const __m128i*>(b.lane));
    litEight(src + 4 * t, mirrorX, fa, _mm_sub_epi16(fb, fa), dst + x0);
    return;
  }
#endif
  for (int x = x0; x < x1; ++x) {
    const int j = x - x0;  // a + floor(j (b - a) / 8): the 16.16 steps of the cell
    const int fr = a.r() + (((b.r() - a.r()) * j) >> 3), fg = a.g() + (((b.g() - a.g()) * j) >> 3);
    const int fb = a.b() + (((b.b() - a.b()) * j) >> 3), fa = a.a() + (((b.a() - a.a()) * j) >> 3);
    dst[x] = litTexel(src + 4 * texelX(source, mirrorX, areaX + x), fr, fg, fb, fa);
  }
}

#ifdef __SSE2__
// Four premultiplied pixels over four: s + d (255 - a) / 255 a channel.
inline __m128i over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k = _mm_xor_si128(spreadAlpha(s), _mm_set1_epi32(-1));  // 255 - alpha in every byte
  const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(k, zero)));
  const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(k, zero)));
  return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}
#endif

// n premultiplied pixels over the target's.
void overRun(Uint8* dst, const Uint32* src, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    __m128i* d = reinterpret_cast<__m128i*>(dst + 4 * i);
    _mm_storeu_si128(d, _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF ? s : over4(s, _mm_loadu_si128(d)));
  }
#endif
  for (; i < n; ++i) {
    Uint8 s[4];
    std::memcpy(s, src + i, 4);
    if (s[3] == 0) continue;
    Uint8* d = dst + 4 * i;
    const int k = 255 - s[3];
    for (int c = 0; c < 4; ++c) d[c] = static_cast<Uint8>(std::min(255, s[c] + div255(d[c] * k)));
  }
}

}  // namespace

bool bakeableFormat(const SDL_PixelFormat* f) {
  return f && f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Aloss == 0 &&
         f->Amask != 0;
}

namespace detail {

Vec4* bakeScratch(size_t n) {
  static thread_local std::vector<Vec4> scratch;
  if (scratch.size() < n) scratch.resize(n);
  return scratch.data();
}

void bakeGrid(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area, const BakeTarget& target,
              const Vec4* grid, int cols, int rows) {
  static thread_local std::vector<Factors> rowLight;
  if (rowLight.size() < static_cast<size_t>(cols)) rowLight.resize(static_cast<size_t>(cols));
  for (int y = 0; y < area.h; ++y) {
    const int j = std::min(y / kBakeCell, rows - 2);
    const float t = static_cast<float>(y - j * kBakeCell) / kBakeCell;
    const Vec4* g0 = grid + j * cols;
    const Vec4* g1 = g0 + cols;
    factorsBetween(g0, g1, t, cols, rowLight.data());
    const Uint8* src = sourceRow(source, mirrorY, area.y + y);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch);
    for (int x0 = 0; x0 < area.w; x0 += kBakeCell) {
      const size_t i = static_cast<size_t>(x0 / kBakeCell);
      bakeCell(src, source, mirrorX, area.x, x0, std::min(area.w, x0 + kBakeCell), rowLight[i], rowLight[i + 1], dst);
    }
  }
}

}  // namespace detail

void bakeUniform(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area,
                 const BakeTarget& target, const Vec4& colour) {
  const Factors f = factors(colour);
  for (int y = 0; y < area.h; ++y) {
    const Uint8* src = sourceRow(source, mirrorY, area.y + y);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch);
    for (int x0 = 0; x0 < area.w; x0 += kBakeCell)
      bakeCell(src, source, mirrorX, area.x, x0, std::min(area.w, x0 + kBakeCell), f, f, dst);
  }
}

void drawCopy(SDL_Surface& target, const SDL_Rect& clip, const CopyView& c, const SDL_Rect& dst, const SDL_FRect& exact) {
  if (c.w <= 0 || c.h <= 0 || dst.w <= 0 || dst.h <= 0 || target.format->BytesPerPixel != 4) return;
  const SDL_Rect whole{0, 0, target.w, target.h};
  SDL_Rect box, inClip;
  if (!SDL_IntersectRect(&clip, &whole, &inClip) || !SDL_IntersectRect(&dst, &inClip, &box)) return;
  // A copy a pixel wider or taller than its pixels (tiles meeting edge to edge) shows at each pixel
  // the copy pixel under its centre within the exact rectangle, as a stretched quad samples it.
  auto nearest = [](int p, float from, float size, int n) {
    const int i = static_cast<int>(std::floor((static_cast<float>(p) + 0.5f - from) * static_cast<float>(n) / size));
    return std::clamp(i, 0, n - 1);
  };
  const bool unscaled = dst.w == c.w;
  static thread_local std::vector<Uint32> scratch;
  if (!unscaled && scratch.size() < static_cast<size_t>(box.w)) scratch.resize(static_cast<size_t>(box.w));
  for (int y = box.y; y < box.y + box.h; ++y) {
    const int sy = dst.h == c.h ? y - dst.y : nearest(y, exact.y, exact.h, c.h);
    const int first = c.first[sy], last = c.last[sy];
    if (first > last) continue;
    const Uint32* row = c.pixels + static_cast<ptrdiff_t>(sy) * c.w;
    Uint8* out = static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch;
    if (unscaled) {
      const int x0 = std::max(box.x, dst.x + first), x1 = std::min(box.x + box.w - 1, dst.x + last);
      if (x0 > x1) continue;
      const Uint32* s = row + (x0 - dst.x);
      if (c.opaque) {
        std::memcpy(out + 4 * x0, s, 4 * static_cast<size_t>(x1 - x0 + 1));
      } else {
        overRun(out + 4 * x0, s, x1 - x0 + 1);
      }
      continue;
    }
    for (int x = box.x; x < box.x + box.w; ++x) {
      const int sx = nearest(x, exact.x, exact.w, c.w);
      scratch[static_cast<size_t>(x - box.x)] = sx >= first && sx <= last ? row[sx] : 0;
    }
    overRun(out + 4 * box.x, scratch.data(), box.w);
  }
}

}  // namespace eng

namespace eng {

void makeGlow(std::vector<Uint8>& out, int size, const Vec4& colour, const SDL_PixelFormat* f) {
  out.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  const float half = static_cast<float>(size) * 0.5f;
  const float c[3] = {std::clamp(colour.x, 0.0f, 1.0f) * 255.0f, std::clamp(colour.y, 0.0f, 1.0f) * 255.0f,
                      std::clamp(colour.z, 0.0f, 1.0f) * 255.0f};
  int shift[3] = {f->Rshift / 8, f->Gshift / 8, f->Bshift / 8};  // the byte of each channel in memory
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN)
    for (int& b : shift) b = 3 - b;
  for (int y = 0; y < size; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f - half) / half;
    Uint8* row = out.data() + static_cast<size_t>(y) * static_cast<size_t>(size) * 4;
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      a = a * a * (3 - 2 * a);
      if (a <= 0) continue;
      for (int k = 0; k < 3; ++k) row[4 * x + shift[k]] = static_cast<Uint8>(c[k] * a + 0.5f);
    }
  }
}

void addSaturated(Uint8* dst, int dstPitch, const Uint8* src, int srcPitch, int bytes, int rows) {
  for (int y = 0; y < rows; ++y) {
    Uint8* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    const Uint8* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    int i = 0;
#ifdef __SSE2__
    for (; i + 16 <= bytes; i += 16) {
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(a, b));
    }
#endif
    for (; i < bytes; ++i) {
      const unsigned v = static_cast<unsigned>(d[i]) + s[i];
      d[i] = static_cast<Uint8>(v > 255 ? 255 : v);
    }
  }
}

}  // namespace eng
