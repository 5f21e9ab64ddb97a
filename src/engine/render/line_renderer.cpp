#include "engine/render/line_renderer.h"

#include "engine/core/object.h"
#include "engine/render/render_world.h"

namespace eng {

Vec3 LineRenderer::worldPoint(int index) const {
  Vec3 p = getPosition(index);
  if (useWorldSpace) return p;
  return Vec3(transform().worldMatrix() * Vec4(p, 1.0f));
}

void LineRenderer::onEnable() { RenderWorld::of(object()->engine()).lines.add(this); }
void LineRenderer::onDisable() { RenderWorld::of(object()->engine()).lines.remove(this); }

}  // namespace eng
