/*
 * Keeps a scroll offset in canvas units and turns it into the content's anchored position. Drags,
 * wheel steps and gliding change offset_; placeContent works out the limit and hands the offset to
 * the content. Drags also gather in pending_, from which step derives the speed of the glide after
 * release.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/ui_system.h"

namespace eng {

void ScrollRect::setOffset(float units) {
  offset_ = std::max(0.0f, units);
  // Until the content is laid out the limit isn't known, so the request is held for placeContent
  // to clamp.
  if (content && content->laidOut()) offset_ = std::min(offset_, maxOffset_);
  velocity_ = 0;
}

float ScrollRect::unitsPerPixel(const PointerData&) const {
  auto* rt = getComponent<RectTransform>();
  if (!rt || rt->size().y <= 0) return 1;
  Rect px = object()->engine().subsystem<UiSystem>().screenRect(*rt);
  return px.size().y > 0 ? rt->size().y / px.size().y : 1;
}

void ScrollRect::beginDrag(const PointerData&) {
  dragging_ = true;
  velocity_ = 0;
  pending_ = 0;
}

void ScrollRect::drag(const PointerData& d) {
  // The content moves with the finger: a finger going up (or left) scrolls towards the end.
  float px = vertical ? -d.delta.y : -d.delta.x;
  float units = px * unitsPerPixel(d);
  offset_ = std::clamp(offset_ + units, 0.0f, maxOffset_);
  pending_ += units;
}

void ScrollRect::endDrag(const PointerData&) { dragging_ = false; }

void ScrollRect::scroll(Vec2 steps) {
  float s = vertical ? steps.y : (steps.x != 0 ? -steps.x : steps.y);
  offset_ = std::clamp(offset_ - s * wheelStep, 0.0f, maxOffset_);
  velocity_ = 0;
}

void ScrollRect::step(float dt) {
  if (dt <= 0) return;
  if (dragging_) {
    float v = pending_ / dt;
    // Smooths the finger's speed: at dt 1/60 a sixth of the difference is taken, from 0.1 s up all
    // of it.
    velocity_ += (v - velocity_) * std::min(1.0f, dt * 10);
    pending_ = 0;
    return;
  }
  if (!inertia || velocity_ == 0) return;
  offset_ += velocity_ * dt;
  // The power makes the decay independent of step length: at 0.135, 300 units per second fall to
  // 40.5 after one second.
  velocity_ *= std::pow(decelerationRate, dt);
  if (offset_ <= 0 || offset_ >= maxOffset_ || std::fabs(velocity_) < 1) velocity_ = 0;
  offset_ = std::clamp(offset_, 0.0f, maxOffset_);
}

void ScrollRect::anchorContent() {
  if (!content) return;
  RectTransform& c = *content;
  if (vertical) {
    // The content hangs from the window's top; scrolling lifts it.
    c.anchorMin.y = c.anchorMax.y = 1;
    c.pivot.y = 1;
  } else {
    c.anchorMin.x = c.anchorMax.x = 0;
    c.pivot.x = 0;
  }
}

void ScrollRect::placeContent(Vec2 viewport, Vec2 contentSize) {
  if (!content) return;
  anchorContent();
  RectTransform& c = *content;
  if (vertical) {
    // Content 1500 high in a 900 window can scroll 600; shorter content gives 0, and content that
    // shrank pulls the offset back.
    maxOffset_ = std::max(0.0f, contentSize.y - viewport.y);
    offset_ = std::clamp(offset_, 0.0f, maxOffset_);
    c.anchoredPosition.y = offset_;
  } else {
    maxOffset_ = std::max(0.0f, contentSize.x - viewport.x);
    offset_ = std::clamp(offset_, 0.0f, maxOffset_);
    c.anchoredPosition.x = -offset_;
  }
}

}  // namespace eng
