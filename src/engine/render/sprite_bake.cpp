#include "engine/render/sprite_bake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// A colour as 8.8 fixed-point factors (256 = 1), clamped to 0..1 as the tinted copy would be.
struct Factors {
  int r, g, b, a;
};

Factors factors(const Vec4& c) {
  auto f = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
  return {f(c.x), f(c.y), f(c.z), f(c.w)};
}

struct Writer {
  const SDL_PixelFormat* fmt;
  Uint32 pack(int r, int g, int b, int a) const {
    return (static_cast<Uint32>(r) << fmt->Rshift) | (static_cast<Uint32>(g) << fmt->Gshift) |
           (static_cast<Uint32>(b) << fmt->Bshift) | (static_cast<Uint32>(a) << fmt->Ashift);
  }
};

// The source row an output row shows, and the step along it.
const Uint8* sourceRow(const TexelView& s, bool mirrorY, int y) {
  const int sy = mirrorY ? s.h - 1 - y : y;
  return s.pixels + static_cast<ptrdiff_t>(std::clamp(sy, 0, s.h - 1)) * s.pitch;
}

inline int texelX(const TexelView& s, bool mirrorX, int x) { return std::clamp(mirrorX ? s.w - 1 - x : x, 0, s.w - 1); }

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
  const Writer w{target.format};
  static thread_local std::vector<Vec4> rowLight;
  if (rowLight.size() < static_cast<size_t>(cols)) rowLight.resize(static_cast<size_t>(cols));
  for (int y = 0; y < area.h; ++y) {
    const int j = std::min(y / kBakeCell, rows - 2);
    const float t = static_cast<float>(y - j * kBakeCell) / kBakeCell;
    const Vec4* g0 = grid + j * cols;
    const Vec4* g1 = g0 + cols;
    for (int i = 0; i < cols; ++i) rowLight[static_cast<size_t>(i)] = g0[i] + (g1[i] - g0[i]) * t;
    const Uint8* src = sourceRow(source, mirrorY, area.y + y);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch);
    for (int x0 = 0; x0 < area.w; x0 += kBakeCell) {
      const int i = x0 / kBakeCell;
      // The light across the cell in 16.16 fixed point (1.0 = 256 << 8), stepped per pixel.
      const Factors a = factors(rowLight[static_cast<size_t>(i)]), b = factors(rowLight[static_cast<size_t>(i) + 1]);
      int fr = a.r << 8, fg = a.g << 8, fb = a.b << 8, fa = a.a << 8;
      const int sr = (b.r - a.r) * 256 / kBakeCell, sg = (b.g - a.g) * 256 / kBakeCell;
      const int sb = (b.b - a.b) * 256 / kBakeCell, sa = (b.a - a.a) * 256 / kBakeCell;
      const int x1 = std::min(area.w, x0 + kBakeCell);
      // The row's texels in the order the copy shows them.
      const int step = mirrorX ? -4 : 4;
      const Uint8* p = src + 4 * texelX(source, mirrorX, area.x + x0);
      for (int x = x0; x < x1; ++x, p += step, fr += sr, fg += sg, fb += sb, fa += sa) {
        if (p[3] == 0) {
          dst[x] = 0;
          continue;
        }
        dst[x] = w.pack((p[0] * (fr >> 8)) >> 8, (p[1] * (fg >> 8)) >> 8, (p[2] * (fb >> 8)) >> 8,
                        (p[3] * (fa >> 8)) >> 8);
      }
    }
  }
}

}  // namespace detail

void bakeUniform(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area,
                 const BakeTarget& target, const Vec4& colour) {
  const Writer w{target.format};
  const Factors f = factors(colour);
  for (int y = 0; y < area.h; ++y) {
    const Uint8* src = sourceRow(source, mirrorY, area.y + y);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + static_cast<ptrdiff_t>(y) * target.pitch);
    for (int x = 0; x < area.w; ++x) {
      const Uint8* p = src + 4 * texelX(source, mirrorX, area.x + x);
      dst[x] = p[3] == 0 ? 0 : w.pack((p[0] * f.r) >> 8, (p[1] * f.g) >> 8, (p[2] * f.b) >> 8, (p[3] * f.a) >> 8);
    }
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
