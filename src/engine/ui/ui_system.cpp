#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

template <class T>
T* enabledComponent(const Object* o) {
  T* found = nullptr;
  o->forEachComponent<T>([&](T* c) {
    if (!found && c->enabled()) found = c;
  });
  return found;
}

// The enabled component of an object that takes fingers, if any.
PointerTarget* targetOf(const Object* o, Component** comp = nullptr) {
  for (auto& c : o->components()) {
    if (!c->isAlive() || !c->enabled()) continue;
    if (auto* t = dynamic_cast<PointerTarget*>(c.get())) {
      if (comp) *comp = c.get();
      return t;
    }
  }
  return nullptr;
}

bool isCanvasRoot(const Object* o) {
  for (const Object* p = o->parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

}  // namespace

UiSystem::UiSystem() : engine_(&Engine::current()) {
  input_ = &engine_->subsystem<Input>();
  input_->router = [this](const PointerEvent& e) { return route(e); };
}

UiSystem::~UiSystem() = default;

// ---- the input step ----

void UiSystem::preUpdate() {
  layout();
  const uint64_t moves = Transform::moveCount();
  bool changed = stepVirtualButtons();
  float dt = engine_->time().unscaledDeltaTime;
  for (auto& l : lists_)
    if (l && l->isActiveAndEnabled()) {
      const float before = l->offset();
      l->step(dt);
      changed = changed || l->offset() != before || l->dragging();
    }
  changed = stepSticks() || changed;
  // Behaviours read positions this frame (the stick's knob against its marker): lay out again
  // when a list, a stick or a pressed button's handler changed anything.
  if (changed || Transform::moveCount() != moves) layout();
}

bool UiSystem::stepSticks() {
  bool moved = false;
  for (auto& ref : sticks_) {
    OnScreenStick* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    Vec2 local;
    const Vec2* at = nullptr;
    if (s->held() && s->knob) {
      // The finger's point in the knob's parent space, the space the knob moves in.
      for (auto& [id, f] : fingers_) {
        if (f.owner.get() != s || !input_->fingerDown(id)) continue;
        Canvas* c = s->knob->canvas();
        Transform* parent = s->knob->transform().parent();
        if (!c || !parent) break;
        Vec3 world = toWorld(*c, input_->fingerPosition(id));
        local = Vec2(parent->inverseTransformPoint(world));
        at = &local;
        break;
      }
    }
    const Vec2 before = s->knob ? s->knob->anchoredPosition : Vec2(0);
    s->step(*input_, at);
    moved = moved || at || (s->knob && s->knob->anchoredPosition != before);
  }
  return moved;
}

bool UiSystem::stepVirtualButtons() {
  bool changed = false;
  for (auto& ref : buttons_) {
    Button* b = ref.get();
    if (!b || b->virtualButton.empty()) continue;
    bool held = input_->heldExcept(b->virtualButton, b->source());
    if (held == b->keyHeld_) continue;
    b->keyHeld_ = held;
    changed = true;
    if (held) {
      // A key presses the button only where a finger could: on a shown canvas, when interactable.
      const int node = nodeIndex(b->object());
      bool shown = node >= 0 && nodes_[node].shown;
      if (b->isActiveAndEnabled() && b->interactable && shown) {
        b->keyPressing_ = true;
        b->press();
      }
    } else if (b->keyPressing_) {
      b->keyPressing_ = false;
      b->release(true);
    }
  }
  return changed;
}

// ---- layout ----

void UiSystem::addCanvas(Canvas* c) {
  for (auto& r : allCanvases_)
    if (r.get() == c) return;
  allCanvases_.emplace_back(c);
}

void UiSystem::layout() {
  screenW_ = input_->screenWidth();
  screenH_ = input_->screenHeight();
  nodes_.clear();
  ++pass_;
  sticks_.clear();
  buttons_.clear();
  lists_.clear();
  canvases_.clear();
  allCanvases_.erase(std::remove_if(allCanvases_.begin(), allCanvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                     allCanvases_.end());
  for (auto& ref : allCanvases_) {
    Canvas* c = ref.get();
    if (c->object()->activeInHierarchy() && isCanvasRoot(c->object()) && c->object()->getComponent<RectTransform>())
      canvases_.push_back(c);
  }
  // Canvases are few: an insertion sort (std::stable_sort would allocate a buffer every layout).
  auto before = [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->object()->order() < b->object()->order();
  };
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    size_t j = i;
    for (; j > 0 && before(c, canvases_[j - 1]); --j) canvases_[j] = canvases_[j - 1];
    canvases_[j] = c;
  }
  for (Canvas* c : canvases_) layoutCanvas(c);
}

void UiSystem::layoutCanvas(Canvas* c) {
  RectTransform* root = c->object()->getComponent<RectTransform>();
  Transform& t = c->transform();
  if (c->renderMode == RenderMode::ScreenSpace) {
    c->scale_ = c->scaleFor(screenW_, screenH_);
    c->size_ = Vec2(screenW_, screenH_) / c->scale_;
    root->size_ = c->size_;
    // World space of a screen canvas is canvas units from its bottom-left corner.
    Vec3 want(root->pivot * c->size_, 0);
    if (glm::length(t.position() - want) > 1e-4f) t.setPosition(want);
  } else {
    if (Object* f = c->follow.get()) t.setPosition(f->transform().position() + c->followOffset);
    root->size_ = root->sizeDelta;
    c->size_ = root->size_;
    Vec2 a = toScreen(*c, Vec3(0, 0, 0)), b = toScreen(*c, Vec3(1, 0, 0));
    c->scale_ = glm::length(b - a) * std::fabs(t.lossyScale().x);
    if (c->minPixelsPerUnit > 0 && c->scale_ > 0) {
      // The scale as built, then the growth that keeps the floor (never below the built scale).
      const float built = c->scale_ / c->grown_;
      const float grow = std::max(1.0f, c->minPixelsPerUnit / built);
      if (std::fabs(grow - c->grown_) > 1e-4f) {
        t.setLocalScale(t.localScale() * (grow / c->grown_));
        c->grown_ = grow;
      }
      c->scale_ = built * grow;
    }
  }
  root->laidOut_ = true;
  root->written_ = t.localPosition();
  Node n;
  n.rect = root;
  n.canvas = c;
  n.clip = {{-1e9f, -1e9f}, {1e9f, 1e9f}};
  const Canvas* with = c->shownWith.get();
  n.shown = c->enabled() && (!with || with == c || with->enabledInHierarchy());
  nodes_.push_back(n);
  int index = static_cast<int>(nodes_.size()) - 1;
  root->layoutNode_ = index;
  root->layoutPass_ = pass_;
  layoutChildren(root, index, c, n.clip, n.shown);
}

const std::vector<RectTransform::Part>& UiSystem::partsOf(RectTransform* rt) {
  const Object* o = rt->object();
  if (rt->partsVersion_ == o->componentsVersion()) return rt->parts_;
  rt->partsVersion_ = o->componentsVersion();
  rt->parts_.clear();
  using K = RectTransform::PartKind;
  o->forEachComponent<Component>([&](Component* c) {
    if (dynamic_cast<Slider*>(c)) rt->parts_.push_back({K::Slider, c});
    if (dynamic_cast<ScrollRect*>(c)) rt->parts_.push_back({K::ScrollRect, c});
    if (dynamic_cast<LayoutGroup*>(c)) rt->parts_.push_back({K::LayoutGroup, c});
    if (dynamic_cast<OnScreenStick*>(c)) rt->parts_.push_back({K::Stick, c});
    if (dynamic_cast<Button*>(c)) rt->parts_.push_back({K::Button, c});
    if (dynamic_cast<Canvas*>(c)) rt->parts_.push_back({K::Canvas, c});
  });
  return rt->parts_;
}

template <class T>
T* UiSystem::enabledPart(RectTransform* rt, RectTransform::PartKind kind) {
  for (const RectTransform::Part& p : partsOf(rt))
    if (p.kind == kind && p.component->enabled()) return static_cast<T*>(p.component);
  return nullptr;
}

void UiSystem::layoutChildren(RectTransform* parent, int parentNode, Canvas* top, Rect clip, bool shown) {
  Object* po = parent->object();
  using K = RectTransform::PartKind;
  for (const RectTransform::Part& p : partsOf(parent)) {
    if (p.kind == K::Stick) sticks_.emplace_back(static_cast<OnScreenStick*>(p.component));
    if (p.kind == K::Button) buttons_.emplace_back(static_cast<Button*>(p.component));
  }
  if (auto* s = enabledPart<Slider>(parent, K::Slider)) s->applyVisuals();
  ScrollRect* scroll = enabledPart<ScrollRect>(parent, K::ScrollRect);
  if (scroll) {
    lists_.emplace_back(scroll);
    clip = clip.intersect(screenRect(*parent));
  }

  // The children sit on a stack shared by the whole walk, so a layout allocates nothing once
  // the stack has grown to the deepest tree's needs; deeper calls push above this range.
  const size_t first = kidStack_.size();
  for (Transform* ct : po->transform().children()) {
    Object* k = ct->object();
    if (!k->activeInHierarchy()) continue;
    if (auto* rt = k->getComponent<RectTransform>()) {
      rt->driven_ = false;
      kidStack_.push_back(rt);
    }
  }
  const size_t last = kidStack_.size();
  if (enabledPart<LayoutGroup>(parent, K::LayoutGroup))
    placeInGroup(parent, std::span<RectTransform* const>(kidStack_.data() + first, last - first));

  for (size_t i = first; i < last; ++i) {
    RectTransform* kid = kidStack_[i];
    if (!kid->driven_) placeChild(kid, parent, scroll);
    writeTransform(kid, parent);
    Node n;
    n.rect = kid;
    n.canvas = top;
    n.clip = clip;
    n.parent = parentNode;
    n.shown = shown;
    for (const RectTransform::Part& p : partsOf(kid))
      if (p.kind == K::Canvas && !p.component->enabled()) n.shown = false;
    nodes_.push_back(n);
    int index = static_cast<int>(nodes_.size()) - 1;
    kid->layoutNode_ = index;
    kid->layoutPass_ = pass_;
    layoutChildren(kid, index, top, clip, n.shown);
  }
  kidStack_.resize(first);
}

int UiSystem::nodeIndex(const Object* o) const {
  const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
  if (!rt || rt->layoutPass_ != pass_ || rt->layoutNode_ < 0 || rt->layoutNode_ >= static_cast<int>(nodes_.size()))
    return -1;
  return rt->layoutNode_;
}

Vec2 UiSystem::preferredSize(RectTransform* rt) {
  Vec2 size = rt->sizeDelta;
  auto* g = enabledPart<LayoutGroup>(rt, RectTransform::PartKind::LayoutGroup);
  if (!g || !g->fitContent) return size;
  bool row = g->direction == LayoutDirection::Row;
  float total = 0;
  int n = 0;
  for (Transform* ct : rt->transform().children()) {
    Object* k = ct->object();
    auto* krt = k->getComponent<RectTransform>();
    if (!k->activeInHierarchy() || !krt || krt->ignoreLayout) continue;
    Vec2 ks = preferredSize(krt);
    total += row ? ks.x : ks.y;
    ++n;
  }
  if (n > 1) total += g->spacing * (n - 1);
  if (row) {
    size.x = total + g->padding.left + g->padding.right;
  } else {
    size.y = total + g->padding.top + g->padding.bottom;
  }
  return size;
}

void UiSystem::placeChild(RectTransform* kid, RectTransform* parent, ScrollRect* scroll) {
  kid->pullFromTransform();
  if (auto* g = enabledPart<LayoutGroup>(kid, RectTransform::PartKind::LayoutGroup); g && g->fitContent) {
    // Grows along its run to hold its children (a list's content); only a fixed-size axis can.
    Vec2 pref = preferredSize(kid);
    if (g->direction == LayoutDirection::Row && kid->anchorMin.x == kid->anchorMax.x) kid->sizeDelta.x = pref.x;
    if (g->direction == LayoutDirection::Column && kid->anchorMin.y == kid->anchorMax.y) kid->sizeDelta.y = pref.y;
  }
  Vec2 psize = parent->size_;
  kid->parentSize_ = psize;
  kid->size_ = glm::max(Vec2(0), (kid->anchorMax - kid->anchorMin) * psize + kid->sizeDelta);
  if (scroll && scroll->content.get() == kid) {
    scroll->placeContent(psize, kid->size_);
    kid->driven_ = true;
  }
  kid->pivotInParent_ = psize * (kid->anchorMin + (kid->anchorMax - kid->anchorMin) * kid->pivot) + kid->anchoredPosition;
}

void UiSystem::placeInGroup(RectTransform* parent, std::span<RectTransform* const> kids) {
  auto* g = enabledPart<LayoutGroup>(parent, RectTransform::PartKind::LayoutGroup);
  bool row = g->direction == LayoutDirection::Row;
  Vec2 psize = parent->size_;
  const Padding& pad = g->padding;
  float innerMain = row ? psize.x - pad.left - pad.right : psize.y - pad.top - pad.bottom;
  float innerCross = row ? psize.y - pad.top - pad.bottom : psize.x - pad.left - pad.right;

  std::vector<RectTransform*>& placed = placed_;
  std::vector<Vec2>& sizes = placedSizes_;
  placed.clear();
  sizes.clear();
  float total = 0;
  for (RectTransform* k : kids) {
    if (k->ignoreLayout) continue;
    Vec2 s = preferredSize(k);
    // A child stretched across the run keeps its stretch there.
    if (row && k->anchorMin.y != k->anchorMax.y) s.y = (k->anchorMax.y - k->anchorMin.y) * psize.y + k->sizeDelta.y;
    if (!row && k->anchorMin.x != k->anchorMax.x) s.x = (k->anchorMax.x - k->anchorMin.x) * psize.x + k->sizeDelta.x;
    if (g->stretchAcross) (row ? s.y : s.x) = innerCross;
    s = glm::max(s, Vec2(0));
    placed.push_back(k);
    sizes.push_back(s);
    total += row ? s.x : s.y;
  }
  if (placed.size() > 1) total += g->spacing * (placed.size() - 1);
  float cursor = 0;
  if (g->runAlignment == LayoutAlign::Center) cursor = (innerMain - total) * 0.5f;
  if (g->runAlignment == LayoutAlign::End) cursor = innerMain - total;

  for (size_t i = 0; i < placed.size(); ++i) {
    RectTransform* k = placed[i];
    Vec2 s = sizes[i];
    float along = row ? s.x : s.y, across = row ? s.y : s.x;
    float crossOff = 0;
    if (g->childAlignment == LayoutAlign::Center) crossOff = (innerCross - across) * 0.5f;
    if (g->childAlignment == LayoutAlign::End) crossOff = innerCross - across;
    Vec2 minCorner;
    if (row) {
      // Rows run left to right; across, Start is the top.
      minCorner = {pad.left + cursor, psize.y - pad.top - crossOff - across};
    } else {
      // Columns run top to bottom; across, Start is the left.
      minCorner = {pad.left + crossOff, psize.y - pad.top - cursor - along};
    }
    k->parentSize_ = psize;
    k->size_ = s;
    k->pivotInParent_ = minCorner + k->pivot * s;
    k->driven_ = true;
    cursor += along + g->spacing;
  }
}

void UiSystem::writeTransform(RectTransform* kid, RectTransform* parent) {
  Transform& t = kid->transform();
  Vec2 local2 = kid->pivotInParent_ - parent->pivot * parent->size_;
  Vec3 local(local2, t.localPosition().z);
  if (glm::length(t.localPosition() - local) > 1e-4f) t.setLocalPosition(local);
  kid->written_ = local;
  kid->laidOut_ = true;
}

// ---- screen mapping ----

Vec2 UiSystem::toScreen(const Canvas& c, Vec3 w) const {
  if (c.renderMode == RenderMode::ScreenSpace) {
    float s = c.scale_;
    return {w.x * s, screenH_ - w.y * s};
  }
  if (worldToScreen) return worldToScreen(w);
  if (Camera* cam = Camera::main(*engine_)) return cam->worldToScreen(w);
  float k = 100.0f * screenH_ / Canvas::kReferenceHeight;
  return {screenW_ * 0.5f + w.x * k, screenH_ * 0.5f - w.y * k};
}

Vec3 UiSystem::toWorld(const Canvas& c, Vec2 p) const {
  if (c.renderMode == RenderMode::ScreenSpace) {
    float s = c.scale_ > 0 ? c.scale_ : 1;
    return {p.x / s, (screenH_ - p.y) / s, 0};
  }
  if (screenToWorld) return screenToWorld(p);
  if (Camera* cam = Camera::main(*engine_)) return cam->screenToWorld(p);
  float k = 100.0f * screenH_ / Canvas::kReferenceHeight;
  if (k <= 0) k = 1;
  return {(p.x - screenW_ * 0.5f) / k, (screenH_ * 0.5f - p.y) / k, 0};
}

Rect UiSystem::screenRect(const RectTransform& rt) const {
  Canvas* c = rt.canvas();
  if (!c) return {};
  Rect l = rt.localRect();
  const Transform& t = rt.transform();
  Vec2 corners[4] = {{l.min.x, l.min.y}, {l.max.x, l.min.y}, {l.min.x, l.max.y}, {l.max.x, l.max.y}};
  Rect r;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toScreen(*c, t.transformPoint(Vec3(corners[i], 0)));
    if (i == 0) {
      r = {p, p};
    } else {
      r.min = glm::min(r.min, p);
      r.max = glm::max(r.max, p);
    }
  }
  return r;
}

bool UiSystem::screenCenter(const Object* o, Vec2& out) {
  if (!o || !o->activeInHierarchy()) return false;
  layout();
  const int node = nodeIndex(o);
  if (node < 0) return false;
  const Node& n = nodes_[node];
  Rect r = screenRect(*n.rect).intersect(n.clip);
  if (r.empty()) return false;
  out = r.center();
  return true;
}

bool UiSystem::modalShown() const {
  for (Ref<Canvas> const& ref : allCanvases_) {
    const Canvas* c = ref.get();
    if (c && c->modal && c->object()->activeInHierarchy() && c->shown()) return true;
  }
  return false;
}

Object* UiSystem::findVisible(std::string_view name, bool* exists) {
  layout();
  if (exists) *exists = false;
  // Backwards: later nodes draw over earlier ones, and the top canvas comes last.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    Object* o = n.rect->object();
    if (o->name != name || !o->activeInHierarchy()) continue;
    if (exists) *exists = true;
    if (!n.shown) continue;
    if (screenRect(*n.rect).intersect(n.clip).intersect({{0, 0}, {float(screenW_), float(screenH_)}}).empty()) continue;
    return o;
  }
  return nullptr;
}

// ---- fingers ----

UiSystem::Hit UiSystem::hitTest(Vec2 p) const {
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    if (!n.clip.contains(p)) continue;
    const Object* o = n.rect->object();
    if (!o->activeInHierarchy()) continue;
    PointerTarget* own = targetOf(o);
    bool takes = own && (n.shown || own->worksOnDisabledCanvas());
    bool covers = false;
    if (n.shown) {
      auto* img = o->getComponent<Image>();
      auto* txt = o->getComponent<Text>();
      covers = (img && img->enabled() && img->raycastTarget) || (txt && txt->enabled() && txt->raycastTarget);
    }
    if (!takes && !covers) continue;
    if (!screenRect(*n.rect).contains(p)) continue;
    // The element itself or the nearest one above it that takes fingers handles it (a button's
    // label or icon passes the touch to the button).
    for (int j = static_cast<int>(i); j >= 0; j = nodes_[j].parent) {
      Component* comp = nullptr;
      PointerTarget* t = targetOf(nodes_[j].rect->object(), &comp);
      if (!t || !(nodes_[j].shown || t->worksOnDisabledCanvas())) continue;
      if (!t->interactive()) return {nullptr, PointerUse::Control};
      return {comp, t->use()};
    }
    return {nullptr, PointerUse::Control};  // a panel covers it
  }
  return {nullptr, PointerUse::None};
}

Component* UiSystem::owner(int finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? nullptr : it->second.owner.get();
}

PointerData UiSystem::dataFor(int finger, Vec2 pos, const FingerState* f, bool mouse) const {
  PointerData d;
  d.finger = finger;
  d.position = pos;
  d.pressPosition = f ? f->press : pos;
  d.delta = f ? pos - f->last : Vec2(0);
  d.touchCount = input_->touchCount();
  d.mouse = mouse;
  return d;
}

ScrollRect* UiSystem::listAbove(Object* o) const {
  for (; o; o = o->parent()) {
    if (auto* s = enabledComponent<ScrollRect>(o)) return s;
    if (o->getComponent<Canvas>() && isCanvasRoot(o)) break;
  }
  return nullptr;
}

PointerUse UiSystem::route(const PointerEvent& e) {
  switch (e.kind) {
    case PointerKind::Down: {
      layout();
      fingers_.erase(e.finger);
      Hit h = hitTest(e.position);
      if (!h.target) return h.use;
      FingerState f;
      f.owner = h.target;
      f.press = f.last = e.position;
      fingers_[e.finger] = f;
      // A finger on a gliding list stops it, whatever entry it lands on.
      if (ScrollRect* list = listAbove(h.target->object())) list->stop();
      if (auto* t = dynamic_cast<PointerTarget*>(h.target)) t->pointerDown(dataFor(e.finger, e.position, nullptr, e.mouse));
      return h.use;
    }
    case PointerKind::Move: {
      auto it = fingers_.find(e.finger);
      if (it == fingers_.end()) return PointerUse::None;
      FingerState& f = it->second;
      Component* c = f.owner.get();
      auto* t = c ? dynamic_cast<PointerTarget*>(c) : nullptr;
      if (!t) {
        fingers_.erase(it);
        return PointerUse::None;
      }
      PointerData d = dataFor(e.finger, e.position, &f, e.mouse);
      if (!f.dragging && glm::length(e.position - f.press) >= t->dragThreshold()) {
        if (!t->keepsDrags()) {
          // Dragging an entry of a list moves the list: the entry lets go without a click.
          ScrollRect* list = listAbove(c->object());
          if (list && list != c) {
            t->pointerUp(d);
            f.owner = list;
            f.handedToList = true;
            c = list;
            t = list;
            t->pointerDown(d);
          }
        }
        f.dragging = true;
        t->beginDrag(d);
      }
      if (f.dragging) t->drag(d);
      f.last = e.position;
      return t->use();
    }
    case PointerKind::Up: {
      auto it = fingers_.find(e.finger);
      if (it == fingers_.end()) return PointerUse::None;
      FingerState f = it->second;
      fingers_.erase(it);
      Component* c = f.owner.get();
      auto* t = c ? dynamic_cast<PointerTarget*>(c) : nullptr;
      if (!t) return PointerUse::None;
      PointerData d = dataFor(e.finger, e.position, &f, e.mouse);
      Ref<Component> keep(c);
      t->pointerUp(d);
      // A click: lifted over the element it went down on, which still takes fingers there.
      if (keep && !f.handedToList) {
        layout();
        auto* rt = c->object()->getComponent<RectTransform>();
        const int n = nodeIndex(c->object());
        bool over = rt && n >= 0 && nodes_[n].clip.contains(e.position) && screenRect(*rt).contains(e.position);
        bool shown = n >= 0 && (nodes_[n].shown || t->worksOnDisabledCanvas());
        if (over && shown && t->interactive()) t->pointerClick(d);
      }
      if (keep && f.dragging) t->endDrag(d);
      return t->use();
    }
    case PointerKind::Wheel: {
      layout();
      // The wheel scrolls the list under the pointer, unless something covers it there.
      Hit h = hitTest(e.position);
      if (!h.target) return h.use;
      if (ScrollRect* list = listAbove(h.target->object())) {
        list->scroll(e.wheel);
        return PointerUse::Control;
      }
      return h.use;
    }
  }
  return PointerUse::None;
}

}  // namespace eng
