/*
 * Measures a sprite from its SVG header, without loading the picture, and lists the renderer with
 * the render world while it is enabled.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/render_geometry.h"
#include "engine/render/render_world.h"

namespace eng {

Vec2 SpriteRenderer::spriteSize() const {
  const SpriteInfo& info = spriteInfo(sprite);
  if (!info.found) return {0, 0};
  // Leaves out the object's transform, unlike bounds(): 250 px at 100 px a unit with size.x 2 is 5
  // units.
  return {info.width / kReferencePixelsPerUnit * size.x, info.height / kReferencePixelsPerUnit * size.y};
}

Bounds2D SpriteRenderer::bounds() const {
  Bounds2D b;
  const Mat4& m = transform().worldMatrix();
  b.min = b.max = flattenPoint(m, 0, 0);
  if (sprite.empty()) return b;
  const SpriteInfo& info = spriteInfo(sprite);
  if (!info.found) return b;
  Vec2 q[4];
  spriteLocalQuad(info, size, flipX, flipY, q);
  // Starts again from a real corner; keeping the object's position would stretch the box whenever
  // the pivot lies outside the picture.
  b.min = b.max = flattenPoint(m, q[0].x, q[0].y);
  for (int i = 1; i < 4; ++i) {
    Vec2 p = flattenPoint(m, q[i].x, q[i].y);
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void SpriteRenderer::onEnable() { RenderWorld::of(object()->engine()).sprites.add(this); }
void SpriteRenderer::onDisable() { RenderWorld::of(object()->engine()).sprites.remove(this); }

}  // namespace eng

namespace eng {

void SpriteRenderer::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("sprite", sprite);
}

}  // namespace eng
