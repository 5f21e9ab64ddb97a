#pragma once
// Lit copies of large sprites for the software renderer. There a tinted, scaled or shaded picture
// costs a multiply or more a channel and a texel fetch a pixel; a copy of pixels already multiplied
// by their colour, their light and their alpha costs one multiply a channel where it is translucent
// and a plain store where it is opaque. So a large upright sprite shown at its own size is drawn as
// such a copy, made again only where its light changes.
#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/soft_raster.h"

namespace eng {

// The picture baked into a region of the copy: output pixel (x, y) shows the sprite's texel
// (mirrorX ? w-1-x : x, mirrorY ? h-1-y : y) of `source` (RGBA32, the copy's size) multiplied by
// the colour `light(x + 0.5, y + 0.5)` returns (r, g, b in 0..1, alpha in w). The light is sampled
// every `kBakeCell` pixels and blended between; out-of-range results are clamped. Copies are
// RGBA32 with their colour already multiplied by their alpha, so drawing one over a picture is one
// multiply a channel (drawCopy).
constexpr int kBakeCell = 8;

// True when the target can take copies in this format (32 bits, 8 a channel, with alpha).
bool bakeableFormat(const SDL_PixelFormat* format);

struct BakeTarget {
  void* pixels = nullptr;  // the region's first pixel (RGBA32, premultiplied)
  int pitch = 0;           // bytes a row
};

// Writes `area` (output pixels) of the copy to `target`, whose first pixel is the area's top left.
template <class Light>
void bakeRegion(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area,
                const BakeTarget& target, Light&& light);

// A copy of one colour over the whole area (no point light reaches the sprite).
void bakeUniform(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area,
                 const BakeTarget& target, const Vec4& colour);

// A premultiplied copy drawn over `target` (RGBA32): `copy` (w x h) covering the pixels of `dst`
// inside `clip`. Where dst is larger or smaller than the copy, each pixel shows the copy pixel
// under its centre as the copy lies over `exact` (the quad's own rectangle on screen). Only columns first[row]..last[row] of each
// copy row are read (what lies outside them is clear); opaque: every pixel read is opaque.
struct CopyView {
  const Uint32* pixels = nullptr;
  int w = 0, h = 0;           // pixels; rows are w pixels apart
  const int* first = nullptr;  // per row; first > last: the row is clear
  const int* last = nullptr;
  bool opaque = false;
};
void drawCopy(SDL_Surface& target, const SDL_Rect& clip, const CopyView& copy, const SDL_Rect& dst,
              const SDL_FRect& exact);

namespace detail {
// Lights sampled on a grid over the area: (cols x rows) values, row-major.
void bakeGrid(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area, const BakeTarget& target,
              const Vec4* grid, int cols, int rows);
// Scratch for the grid (kept between bakes: no allocation once warm).
Vec4* bakeScratch(size_t n);
}  // namespace detail

template <class Light>
void bakeRegion(const TexelView& source, bool mirrorX, bool mirrorY, const SDL_Rect& area,
                const BakeTarget& target, Light&& light) {
  if (area.w <= 0 || area.h <= 0) return;
  const int cols = (area.w - 1) / kBakeCell + 2, rows = (area.h - 1) / kBakeCell + 2;
  Vec4* grid = detail::bakeScratch(static_cast<size_t>(cols) * static_cast<size_t>(rows));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i)
      grid[j * cols + i] = light(static_cast<float>(area.x + i * kBakeCell) + 0.5f,
                                 static_cast<float>(area.y + j * kBakeCell) + 0.5f);
  detail::bakeGrid(source, mirrorX, mirrorY, area, target, grid, cols, rows);
}

}  // namespace eng

namespace eng {

// A point light's additive halo at its size on screen: `size` x `size` pixels in `format`, each
// the colour (0..1 a channel) times a soft falloff from the centre to the rim, alpha 0. Added to
// a target with addSaturated, it is what an additive copy of a round dot would add, without the
// software renderer's slow additive path.
void makeGlow(std::vector<Uint8>& out, int size, const Vec4& colour, const SDL_PixelFormat* format);

// dst = min(255, dst + src) byte by byte over `rows` rows of `bytes` bytes.
void addSaturated(Uint8* dst, int dstPitch, const Uint8* src, int srcPitch, int bytes, int rows);

}  // namespace eng
