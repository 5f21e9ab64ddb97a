/*
 * Works out a canvas's scale and whether it is shown. The visibility questions share one list of
 * the canvases on its object and above it, which is cached and checked against the live parents at
 * each use.
 */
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
  // The smaller ratio lets both reference sides fit: 1440 x 1080 gives min(1, 0.75) = 0.75.
  return std::min(byHeight, w / kReferenceWidth);
}

void Canvas::onCreate() { object()->engine().subsystem<UiSystem>().addCanvas(this); }

const std::vector<const Canvas*>& Canvas::canvasesUp() const {
  size_t i = 0;
  const Object* o = object();
  for (; o && i < chain_.size(); o = o->parent(), ++i)
    if (chain_[i].object != o || chain_[i].order != o->order() || chain_[i].components != o->componentsVersion()) break;
  // Both walks must end together; a parent added or removed at the root leaves one of them
  // unfinished.
  if (!o && i == chain_.size()) return up_;
  chain_.clear();
  up_.clear();
  own_ = 0;
  for (o = object(); o; o = o->parent()) {
    chain_.push_back({o, o->order(), o->componentsVersion()});
    o->forEachComponent<Canvas>([&](Canvas* c) {
      up_.push_back(c);
      if (o == object()) ++own_;
    });
  }
  return up_;
}

// Reads the enabled flags only; whether this object itself is active is left to
// enabledInHierarchy().
bool Canvas::shown() const {
  for (const Canvas* c : canvasesUp()) {
    if (!c->enabled()) return false;
    // One step only: a canvas shown with one that is itself shown with another is not chased.
    if (const Canvas* with = c->shownWith.get(); with && with != this && !with->enabledInHierarchy()) return false;
  }
  return true;
}

bool Canvas::enabledInHierarchy() const {
  if (!object()->activeInHierarchy()) return false;
  for (const Canvas* c : canvasesUp())
    if (!c->enabled()) return false;
  return true;
}

// The list starts with the canvases on its own object, so equal counts mean there are none above.
bool Canvas::isRoot() const { return canvasesUp().size() == own_; }

void ShownWithTag::update() {
  auto* c = getComponent<Canvas>();
  if (!c || c->shownWith || tag.empty()) return;
  // If the tagged object has no canvas the link stays empty, and the search is repeated at the
  // next update.
  if (Object* o = object()->engine().findWithTag(tag)) c->shownWith = o->getComponent<Canvas>();
}

void Canvas::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("canvasEnabled", ui_detail::flag(enabled()));
}

}  // namespace eng
