#pragma once
// Textured, coloured triangles written straight to an RGBA32 surface: what SDL's software renderer
// does for SDL_RenderGeometry (nearest texel, texel x vertex colour, blended or added), several
// times faster, for the offscreen target. Shared edges follow the top-left rule, so the two
// triangles of a quad never cover a pixel twice.
#include <SDL2/SDL.h>

#include <vector>

namespace eng {

// Pixels to read texels from: RGBA32 (bytes r, g, b, a).
struct TexelView {
  const Uint8* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
};

// Draws indexed triangles onto `target` (RGBA32) inside `clip`. texture: nullptr draws the
// vertex colours. blend: SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD (false for any other).
// linear: texels blended between the four nearest (as SDL stretches a linear-scaled texture)
// instead of the nearest one (as its triangle code samples).
bool rasterTriangles(SDL_Surface& target, const SDL_Rect& clip, const TexelView* texture, SDL_BlendMode blend,
                     const SDL_Vertex* vertices, const int* indices, int indexCount, bool linear = false);

// `src` stretched to w x h (RGBA32, rows of 4 w bytes) with the same filtering rasterTriangles
// gives a linear-scaled texture: drawn unscaled afterwards with the nearest texel, it looks the same.
void resampleLinear(const TexelView& src, int w, int h, std::vector<Uint8>& out);

}  // namespace eng
