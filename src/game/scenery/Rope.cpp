/*
 * Sets each line's two end points from its pair of transforms in every update; a missing line or
 * transform skips only that rope.
 */
#include "game/scenery/Rope.h"

#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

namespace game {

namespace {
void span(eng::LineRenderer* line, eng::Transform* a, eng::Transform* b) {
  if (!line || !a || !b) return;
  line->setPositionCount(2);
  line->setPosition(0, a->position());
  line->setPosition(1, b->position());
}
}  // namespace

void Rope::update() {
  eng::Object* prop = Square.get();
  // While the prop is inactive the lines keep their last points.
  if (!prop || !prop->activeInHierarchy()) return;
  span(line1.get(), DJ1.get(), DJ2.get());
  span(line2.get(), DJ3.get(), DJ4.get());
}

}  // namespace game
