/*
 * Works out a mask's four world corners from its sprite's header or its plain size, and lists the
 * mask with the render world while it is enabled.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/object.h"
#include "engine/render/render_geometry.h"
#include "engine/render/render_world.h"

namespace eng {

void SpriteMask::corners(Vec2 out[4]) const {
  const Mat4& m = transform().worldMatrix();
  Vec2 q[4];
  const SpriteInfo* info = sprite.empty() ? nullptr : &spriteInfo(sprite);
  // A sprite that is named but not found falls back to the size box too.
  if (info && info->found) {
    spriteLocalQuad(*info, {1, 1}, false, false, q);
  } else {
    // Top left first, then clockwise: a 2 x 1 box starts at (-1, 0.5).
    Vec2 h = size * 0.5f;
    q[0] = {-h.x, h.y};
    q[1] = {h.x, h.y};
    q[2] = {h.x, -h.y};
    q[3] = {-h.x, -h.y};
  }
  // Counter-clockwise in the mask's frame: bottom left, bottom right, top right, top left.
  const int order[4] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) out[i] = flattenPoint(m, q[order[i]].x, q[order[i]].y);
}

void SpriteMask::onEnable() { RenderWorld::of(object()->engine()).masks.add(this); }
void SpriteMask::onDisable() { RenderWorld::of(object()->engine()).masks.remove(this); }

}  // namespace eng
