#pragma once
// Small geometry shared by the render components and the renderer.
#include "engine/core/math.h"
#include "engine/render/sprite_info.h"

namespace eng {

constexpr float kReferencePixelsPerUnit = 100.0f;

// A point of an object's local x/y plane carried by its world matrix and flattened to x, y.
inline Vec2 flattenPoint(const Mat4& m, float x, float y) {
  return {m[0][0] * x + m[1][0] * y + m[3][0], m[0][1] * x + m[1][1] * y + m[3][1]};
}

// The four corners of a sprite in its object's local units: top left, top right, bottom right,
// bottom left of the picture (texture coordinates (0,0) (1,0) (1,1) (0,1)). Flips mirror about
// the pivot.
inline void spriteLocalQuad(const SpriteInfo& info, const Vec2& size, bool flipX, bool flipY, Vec2 out[4]) {
  const float k = 1.0f / kReferencePixelsPerUnit;
  float x0 = -info.pivot.x * k * size.x;
  float x1 = (static_cast<float>(info.width) - info.pivot.x) * k * size.x;
  float yTop = info.pivot.y * k * size.y;
  float yBottom = (info.pivot.y - static_cast<float>(info.height)) * k * size.y;
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    yTop = -yTop;
    yBottom = -yBottom;
  }
  out[0] = {x0, yTop};
  out[1] = {x1, yTop};
  out[2] = {x1, yBottom};
  out[3] = {x0, yBottom};
}

}  // namespace eng
