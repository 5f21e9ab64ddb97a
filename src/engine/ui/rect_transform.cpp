/*
 * Sets an element's anchors and size and reads back its rectangle in world space. The setters
 * write fields that a later layout uses, while setSize and worldRect rely on sizes from the last
 * one. pullFromTransform works the other way, folding a moved transform into anchoredPosition.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace eng {

Rect Rect::intersect(const Rect& o) const {
  Rect r{glm::max(min, o.min), glm::min(max, o.max)};
  // Rectangles that don't meet collapse to zero size: 0..10 with 20..30 gives 20..20, which
  // empty() reports.
  if (r.max.x < r.min.x) r.max.x = r.min.x;
  if (r.max.y < r.min.y) r.max.y = r.min.y;
  return r;
}

void RectTransform::setAnchor(Anchor preset) {
  struct P {
    Vec2 min, max, pivot;
  };
  // Entries follow the order of the Anchor enum, which indexes them; y is 1 at the top.
  static const P table[] = {
      {{0, 1}, {0, 1}, {0, 1}},           {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}},       {{1, 1}, {1, 1}, {1, 1}},
      {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}},  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
      {{0, 0}, {0, 0}, {0, 0}},           {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}},       {{1, 0}, {1, 0}, {1, 0}},
      {{0, 1}, {1, 1}, {0.5f, 1}},        {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},    {{0, 0}, {1, 0}, {0.5f, 0}},
      {{0, 0}, {0, 1}, {0, 0.5f}},        {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},    {{1, 0}, {1, 1}, {1, 0.5f}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}},
  };
  const P& p = table[static_cast<int>(preset)];
  anchorMin = p.min;
  anchorMax = p.max;
  pivot = p.pivot;
}

void RectTransform::place(Anchor preset, Vec2 position, Vec2 size) {
  setAnchor(preset);
  anchoredPosition = position;
  sizeDelta = size;
}

// Takes off the anchors' span: anchors 0 to 1 in a 400-wide parent and a wanted width of 300 give
// a delta of -100.
void RectTransform::setSize(Vec2 size) { sizeDelta = size - (anchorMax - anchorMin) * parentSize_; }

Vec2 RectTransform::interfacePosition() const { return transform().position2(); }

Rect RectTransform::worldRect() const {
  Rect l = localRect();
  const Transform& t = transform();
  // Rotation can put the extremes at any corner, so all four are measured.
  Vec2 c[4] = {Vec2(t.transformPoint(Vec3(l.min.x, l.min.y, 0))), Vec2(t.transformPoint(Vec3(l.max.x, l.min.y, 0))),
               Vec2(t.transformPoint(Vec3(l.min.x, l.max.y, 0))), Vec2(t.transformPoint(Vec3(l.max.x, l.max.y, 0)))};
  Rect r{c[0], c[0]};
  for (auto& p : c) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

Canvas* RectTransform::canvas() const { return object()->getComponentInParent<Canvas>(); }

void RectTransform::pullFromTransform() {
  if (!laidOut_ || driven_) return;
  Vec3 l = transform().localPosition();
  Vec2 moved = Vec2(l) - Vec2(written_);
  if (glm::length(moved) > 1e-4f) {
    anchoredPosition += moved;
    // Advancing written_ keeps one move from being counted twice.
    written_ = l;
  }
}

}  // namespace eng
