#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_format.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Canvas::scaleFor(int w, int h) const {
  if (w <= 0 || h <= 0) return 1;
  float byHeight = h / kReferenceHeight;
  if (scaleMode == ScaleMode::MatchHeight) return byHeight;
  return std::min(byHeight, w / kReferenceWidth);
}

void Canvas::onCreate() { object()->engine().subsystem<UiSystem>().addCanvas(this); }

bool Canvas::shown() const {
  for (const Object* o = object(); o; o = o->parent())
    for (Canvas* c : o->getComponents<Canvas>()) {
      if (!c->enabled()) return false;
      // One step only: a canvas shown with one that is itself shown with another is not chased.
      if (const Canvas* with = c->shownWith.get(); with && with != this && !with->enabledInHierarchy()) return false;
    }
  return true;
}

bool Canvas::enabledInHierarchy() const {
  if (!object()->activeInHierarchy()) return false;
  // Asked every frame for every canvas: a walk, no list.
  bool on = true;
  for (const Object* o = object(); o && on; o = o->parent())
    o->forEachComponent<Canvas>([&](Canvas* c) { on = on && c->enabled(); });
  return on;
}

void ShownWithTag::update() {
  auto* c = getComponent<Canvas>();
  if (!c || c->shownWith || tag.empty()) return;
  if (Object* o = object()->engine().findWithTag(tag)) c->shownWith = o->getComponent<Canvas>();
}

void Canvas::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("canvasEnabled", ui_detail::flag(enabled()));
}

}  // namespace eng
