/*
 * Keeps enabled lines in the render world's list and resolves their points to world space, both
 * for use by others and for the state dump.
 */
#include "engine/render/line_renderer.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/render/render_world.h"

namespace eng {

Vec3 LineRenderer::worldPoint(int index) const {
  Vec3 p = getPosition(index);
  if (useWorldSpace) return p;
  return Vec3(transform().worldMatrix() * Vec4(p, 1.0f));
}

void LineRenderer::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  // World points, flattened: "x0,y0;x1,y1;..."
  std::string s;
  // Room for two %g floats of at most 12 characters each, two separators and the terminator.
  char buf[48];
  for (int i = 0; i < positionCount(); ++i) {
    const Vec3 p = worldPoint(i);
    std::snprintf(buf, sizeof buf, "%s%g,%g", i ? ";" : "", p.x, p.y);
    s += buf;
  }
  out.emplace_back("points", std::move(s));
}

void LineRenderer::onEnable() { RenderWorld::of(object()->engine()).lines.add(this); }
void LineRenderer::onDisable() { RenderWorld::of(object()->engine()).lines.remove(this); }

}  // namespace eng
