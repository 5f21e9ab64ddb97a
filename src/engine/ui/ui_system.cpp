#include "engine/ui/ui_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// Bit for bit: -0 is not 0, and a NaN that stays a NaN has not changed.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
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
  const bool pressed = stepVirtualButtons();
  bool changed = false;
  float dt = engine_->time().unscaledDeltaTime;
  for (auto& l : lists_)
    if (l && l->isActiveAndEnabled()) {
      const float before = l->offset();
      l->step(dt);
      changed = changed || l->offset() != before || l->dragging();
    }
  changed = stepSticks() || changed;
  // Behaviours read positions this frame (the stick's knob against its marker): lay out again
  // when a list, a stick or a pressed button's handler changed anything. A list moves only its
  // content and a stick only its knob: unless a handler ran, only those need a look.
  if (pressed || Transform::moveCount() != moves) {
    layout();
  } else if (changed) {
    relayoutSticksAndLists();
  }
}

void UiSystem::relayoutSticksAndLists() {
  if (fullNeeded_) {
    layout();
    return;
  }
  shifted_ = false;
  structureChanged_ = false;
  cameraLooked_ = false;
  dirty_.clear();
  auto check = [this](const Object* o) {
    const int node = nodeIndex(o);
    if (node >= 0 && !unchanged(nodes_[node].rect, true)) dirty_.push_back(placeFrom(node));
  };
  for (auto& s : lists_)
    if (s) check(s->object());
  for (auto& s : sticks_)
    if (s && s->knob) check(s->knob->object());
  relayoutFrom(dirty_);
  finishRelayout();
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

void UiSystem::objectDestroyed(Object* o) {
  // The last layout's records point at its elements and at their children; once one of them goes
  // (and is soon freed) only a fresh layout is safe to run.
  if (fullNeeded_) return;
  if (o->getComponent<RectTransform>() || (o->parent() && o->parent()->getComponent<RectTransform>()))
    fullNeeded_ = true;
}

void UiSystem::collectCanvases(std::vector<Canvas*>& out) {
  out.clear();
  allCanvases_.erase(std::remove_if(allCanvases_.begin(), allCanvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                     allCanvases_.end());
  for (auto& ref : allCanvases_) {
    Canvas* c = ref.get();
    if (c->object()->activeInHierarchy() && c->isRoot() && c->object()->getComponent<RectTransform>())
      out.push_back(c);
  }
  // Canvases are few: an insertion sort (std::stable_sort would allocate a buffer every layout).
  auto before = [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->object()->order() < b->object()->order();
  };
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void UiSystem::layout() {
  collectCanvases(canvasScratch_);
  if (fullNeeded_ || input_->screenWidth() != screenW_ || input_->screenHeight() != screenH_ ||
      canvasScratch_ != canvases_) {
    canvases_.swap(canvasScratch_);
    layoutFromScratch();
    return;
  }
  relayoutChanged();
}

void UiSystem::layoutAll() {
  collectCanvases(canvases_);
  layoutFromScratch();
}

void UiSystem::layoutFromScratch() {
  cameraLooked_ = false;
  screenW_ = input_->screenWidth();
  screenH_ = input_->screenHeight();
  nodes_.clear();
  canvasNode_.clear();
  for (Canvas* c : canvases_) {
    canvasNode_.push_back(static_cast<int>(nodes_.size()));
    layoutCanvas(c);
  }
  collectLists();
  fullNeeded_ = false;
}

void UiSystem::layoutCanvas(Canvas* c) {
  RectTransform* root = c->object()->getComponent<RectTransform>();
  Node n;
  placeCanvasRoot(c, root, n);
  recordInputs(root);
  nodes_.push_back(n);
  const int index = static_cast<int>(nodes_.size()) - 1;
  root->layoutNode_ = index;
  layoutChildren(root, index, c, n.clip, n.shown);
  nodes_[index].end = static_cast<int>(nodes_.size());
}

bool UiSystem::placeCanvasRoot(Canvas* c, RectTransform* root, Node& n) {
  Transform& t = c->transform();
  const Vec2 sizeBefore = root->size_;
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
    // One look for the main camera in a layout, however many world canvases there are.
    if (!cameraLooked_) {
      layoutCamera_ = worldToScreen ? nullptr : Camera::main(*engine_);
      cameraLooked_ = true;
    }
    Vec2 a = worldPointToScreen(Vec3(0, 0, 0), layoutCamera_), b = worldPointToScreen(Vec3(1, 0, 0), layoutCamera_);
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
  const bool shownBefore = n.shown;
  n.rect = root;
  n.canvas = c;
  n.clip = {{-1e9f, -1e9f}, {1e9f, 1e9f}};
  const Canvas* with = c->shownWith.get();
  n.shown = c->enabled() && (!with || with == c || with->enabledInHierarchy());
  n.parent = -1;
  return !sameBits(sizeBefore, root->size_) || shownBefore != n.shown;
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
  rt->partKinds_ = 0;
  for (const RectTransform::Part& p : rt->parts_) rt->partKinds_ |= kindBit(p.kind);
  return rt->parts_;
}

template <class T>
T* UiSystem::enabledPart(RectTransform* rt, RectTransform::PartKind kind) {
  // Most elements are pictures and labels: no part to look through.
  if (!(partsOf(rt), rt->partKinds_ & kindBit(kind))) return nullptr;
  for (const RectTransform::Part& p : rt->parts_)
    if (p.kind == kind && p.component->enabled()) return static_cast<T*>(p.component);
  return nullptr;
}

void UiSystem::layoutChildren(RectTransform* parent, int parentNode, Canvas* top, Rect clip, bool shown) {
  Object* po = parent->object();
  using K = RectTransform::PartKind;
  if (auto* s = enabledPart<Slider>(parent, K::Slider)) s->applyVisuals();
  ScrollRect* scroll = enabledPart<ScrollRect>(parent, K::ScrollRect);
  if (scroll) clip = clip.intersect(screenRect(*parent));

  // The children sit on a stack shared by the whole walk, so a layout allocates nothing once
  // the stack has grown to the deepest tree's needs; deeper calls push above this range.
  const size_t first = kidStack_.size();
  std::vector<RectTransform::SeenChild>& seen = parent->seenChildren_;
  seen.clear();
  for (Transform* ct : po->transform().children()) {
    Object* k = ct->object();
    seen.push_back({ct, k->componentsVersion(), k->activeInHierarchy()});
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
    recordInputs(kid);
    Node n;
    n.rect = kid;
    n.canvas = top;
    n.clip = clip;
    n.parent = parentNode;
    n.shown = shown;
    for (const RectTransform::Part& p : partsOf(kid))
      if (p.kind == K::Canvas && !p.component->enabled()) n.shown = false;
    nodes_.push_back(n);
    const int index = static_cast<int>(nodes_.size()) - 1;
    kid->layoutNode_ = index;
    layoutChildren(kid, index, top, clip, n.shown);
    nodes_[index].end = static_cast<int>(nodes_.size());
  }
  kidStack_.resize(first);
  // After the children: placing a list's content settles its offset.
  partsState(parent, parent->seenParts_);
}

void UiSystem::recordInputs(RectTransform* rt) {
  rt->seenInputs_[0] = rt->anchorMin;
  rt->seenInputs_[1] = rt->anchorMax;
  rt->seenInputs_[2] = rt->pivot;
  rt->seenInputs_[3] = rt->anchoredPosition;
  rt->seenInputs_[4] = rt->sizeDelta;
  rt->seenIgnore_ = rt->ignoreLayout;
  rt->seenStamp_ = rt->transform().ownMoveStamp();
}

void UiSystem::partsState(RectTransform* rt, std::vector<uint32_t>& out) {
  out.clear();
  using K = RectTransform::PartKind;
  constexpr uint8_t kPlacing = kindBit(K::Slider) | kindBit(K::Canvas) | kindBit(K::LayoutGroup) | kindBit(K::ScrollRect);
  if (!(partsOf(rt), rt->partKinds_ & kPlacing)) return;
  auto bits = [&](float f) { out.push_back(std::bit_cast<uint32_t>(f)); };
  for (const RectTransform::Part& p : rt->parts_) {
    switch (p.kind) {
      case K::Slider:
      case K::Canvas:
        out.push_back(p.component->enabled());
        break;
      case K::LayoutGroup: {
        const auto* g = static_cast<const LayoutGroup*>(p.component);
        out.push_back(p.component->enabled() | static_cast<uint32_t>(g->direction) << 1 |
                      static_cast<uint32_t>(g->childAlignment) << 3 | static_cast<uint32_t>(g->runAlignment) << 5 |
                      uint32_t{g->stretchAcross} << 7 | uint32_t{g->fitContent} << 8);
        bits(g->spacing);
        bits(g->padding.left);
        bits(g->padding.right);
        bits(g->padding.top);
        bits(g->padding.bottom);
        break;
      }
      case K::ScrollRect: {
        const auto* s = static_cast<const ScrollRect*>(p.component);
        out.push_back(p.component->enabled() | uint32_t{s->vertical} << 1);
        bits(s->offset());
        const auto content = reinterpret_cast<uintptr_t>(s->content.get());
        out.push_back(static_cast<uint32_t>(content));
        out.push_back(static_cast<uint32_t>(static_cast<uint64_t>(content) >> 32));
        break;
      }
      case K::Stick:
      case K::Button:
        break;  // no say in where things go
    }
  }
}

bool UiSystem::unchanged(RectTransform* rt, bool checkMoved) {
  const Vec2 inputs[5] = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
  if (std::memcmp(inputs, rt->seenInputs_, sizeof inputs) != 0 || rt->ignoreLayout != rt->seenIgnore_) return false;
  const Transform& t = rt->transform();
  if (checkMoved && t.ownMoveStamp() != rt->seenStamp_) return false;
  const std::vector<Transform*>& kids = t.children();
  const std::vector<RectTransform::SeenChild>& seen = rt->seenChildren_;
  bool same = kids.size() == seen.size();
  for (size_t i = 0; same && i < kids.size(); ++i) {
    const Object* k = kids[i]->object();
    same = kids[i] == seen[i].transform && k->componentsVersion() == seen[i].components &&
           k->activeInHierarchy() == seen[i].active;
  }
  if (same) {
    // Its own components are as the last layout found them (its parent's check, or the canvas's
    // look-up for a root), so the kinds of parts found then still hold.
    using K = RectTransform::PartKind;
    constexpr uint8_t kPlacing = kindBit(K::Slider) | kindBit(K::Canvas) | kindBit(K::LayoutGroup) | kindBit(K::ScrollRect);
    if (rt->partKinds_ & kPlacing) {
      partsState(rt, partsScratch_);
      same = partsScratch_ == rt->seenParts_;
    } else {
      same = rt->seenParts_.empty();
    }
  }
  // Other children or other parts: who holds a stick, a button or a list may have changed.
  if (!same) structureChanged_ = true;
  return same;
}

void UiSystem::relayoutChanged() {
  using K = RectTransform::PartKind;
  shifted_ = false;
  structureChanged_ = false;
  cameraLooked_ = false;
  // A canvas whose root element was replaced has no records to compare with.
  for (size_t k = 0; k < canvases_.size(); ++k)
    if (canvases_[k]->object()->getComponent<RectTransform>() != nodes_[canvasNode_[k]].rect) {
      layoutFromScratch();
      return;
    }
  for (size_t k = 0; k < canvases_.size(); ++k) {
    Canvas* c = canvases_[k];
    const int top = canvasNode_[k];
    RectTransform* root = nodes_[top].rect;
    bool all = placeCanvasRoot(c, root, nodes_[top]);
    // A list clips its entries to where it is on the screen, which moves with a world canvas's
    // camera or with whatever carries the canvas.
    if (canvasHasList_[k])
      all = all || c->renderMode == RenderMode::WorldSpace ||
            !sameBits(root->transform().worldMatrix(), canvasMatrix_[k]);
    if (auto* s = enabledPart<Slider>(root, K::Slider)) s->applyVisuals();
    // The root's own transform is the canvas's to place, not a move by code.
    if (all || !unchanged(root, false)) {
      structureChanged_ = true;  // its elements were not all looked at
      recordInputs(root);
      relayout(top);
      continue;
    }
    // Checked in drawing order, parents before children: a changed element's subtree is placed
    // again anyway, and an element is looked at only once its parent has vouched for it.
    dirty_.clear();
    for (int i = top + 1; i < nodes_[top].end;) {
      RectTransform* rt = nodes_[i].rect;
      if (rt->partKinds_ & kindBit(K::Slider))
        if (auto* s = enabledPart<Slider>(rt, K::Slider)) s->applyVisuals();
      if (unchanged(rt, true)) {
        ++i;
        continue;
      }
      dirty_.push_back(placeFrom(i));
      i = nodes_[i].end;
    }
    relayoutFrom(dirty_);
  }
  finishRelayout();
}

int UiSystem::placeFrom(int node) {
  // Placed again from its parent, which places its siblings around it; a parent whose group
  // fits its children changes size with them, so its own parent places it too.
  int from = nodes_[node].parent;
  if (from < 0) return node;
  while (nodes_[from].parent >= 0) {
    auto* g = enabledPart<LayoutGroup>(nodes_[from].rect, RectTransform::PartKind::LayoutGroup);
    if (!g || !g->fitContent) break;
    from = nodes_[from].parent;
  }
  return from;
}

void UiSystem::relayoutFrom(std::vector<int>& starts) {
  if (starts.empty()) return;
  // Nested starting points go with the outermost; the last is placed first, so the nodes of
  // those before it keep their indices.
  std::sort(starts.begin(), starts.end());
  size_t kept = 0;
  for (size_t j = 0; j < starts.size(); ++j)
    if (kept == 0 || starts[j] >= nodes_[starts[kept - 1]].end) starts[kept++] = starts[j];
  for (size_t j = kept; j-- > 0;) relayout(starts[j]);
}

void UiSystem::finishRelayout() {
  if (shifted_)
    for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i].rect->layoutNode_ = static_cast<int>(i);
  if (structureChanged_) {
    collectLists();
  } else {
    recordCanvasMatrices();
  }
}

void UiSystem::relayout(int node) {
  const int oldEnd = nodes_[node].end;
  tail_.assign(nodes_.begin() + oldEnd, nodes_.end());
  nodes_.resize(node + 1);
  const Node n = nodes_[node];
  layoutChildren(n.rect, node, n.canvas, n.clip, n.shown);
  const int newEnd = static_cast<int>(nodes_.size());
  nodes_[node].end = newEnd;
  // Below a changed element nothing was looked at: a stick, button or list there may be new.
  constexpr uint8_t kCollected = kindBit(RectTransform::PartKind::Stick) | kindBit(RectTransform::PartKind::Button) |
                                 kindBit(RectTransform::PartKind::ScrollRect);
  for (int i = node + 1; i < newEnd && !structureChanged_; ++i)
    if (nodes_[i].rect->partKinds_ & kCollected) structureChanged_ = true;
  if (const int delta = newEnd - oldEnd) {
    for (int a = n.parent; a >= 0; a = nodes_[a].parent) nodes_[a].end += delta;
    for (Node& t : tail_) {
      if (t.parent >= oldEnd) t.parent += delta;
      t.end += delta;
    }
    for (int& root : canvasNode_)
      if (root >= oldEnd) root += delta;
    shifted_ = true;
    structureChanged_ = true;
  }
  nodes_.insert(nodes_.end(), tail_.begin(), tail_.end());
}

void UiSystem::collectLists() {
  using K = RectTransform::PartKind;
  sticks_.clear();
  buttons_.clear();
  lists_.clear();
  canvasHasList_.assign(canvases_.size(), 0);
  size_t k = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    while (k + 1 < canvasNode_.size() && static_cast<int>(i) >= canvasNode_[k + 1]) ++k;
    RectTransform* rt = nodes_[i].rect;
    for (const RectTransform::Part& p : partsOf(rt)) {
      if (p.kind == K::Stick) sticks_.emplace_back(static_cast<OnScreenStick*>(p.component));
      if (p.kind == K::Button) buttons_.emplace_back(static_cast<Button*>(p.component));
    }
    if (auto* s = enabledPart<ScrollRect>(rt, K::ScrollRect)) {
      lists_.emplace_back(s);
      canvasHasList_[k] = 1;
    }
  }
  recordCanvasMatrices();
}

void UiSystem::recordCanvasMatrices() {
  canvasMatrix_.resize(canvases_.size());
  for (size_t k = 0; k < canvases_.size(); ++k)
    if (canvasHasList_[k]) canvasMatrix_[k] = nodes_[canvasNode_[k]].rect->transform().worldMatrix();
}

bool UiSystem::layoutMatchesFull(std::string* why) {
  // Everything a layout leaves, as words, each with what it is and whose.
  struct Shot {
    std::vector<uint32_t> words;
    std::vector<std::pair<int, const char*>> labels;  // node (-1: none) and field, a word each
  };
  auto capture = [this](Shot& out) {
    auto put = [&out](int node, const char* what, const auto& v) {
      uint32_t w[(sizeof v + 3) / 4] = {};
      std::memcpy(w, &v, sizeof v);
      for (uint32_t x : w) {
        out.words.push_back(x);
        out.labels.emplace_back(node, what);
      }
    };
    put(-1, "node count", nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const int at = static_cast<int>(i);
      const Node& n = nodes_[i];
      const RectTransform* rt = n.rect;
      const Transform& t = rt->transform();
      put(at, "element", rt);
      put(at, "canvas", n.canvas);
      put(at, "clip", n.clip);
      put(at, "shown", n.shown);
      put(at, "parent node", n.parent);
      put(at, "subtree end", n.end);
      put(at, "node index", rt->layoutNode_);
      put(at, "size", rt->size_);
      put(at, "parent size", rt->parentSize_);
      put(at, "pivot in parent", rt->pivotInParent_);
      put(at, "written position", rt->written_);
      put(at, "laid out", rt->laidOut_);
      put(at, "driven", rt->driven_);
      put(at, "anchorMin", rt->anchorMin);
      put(at, "anchorMax", rt->anchorMax);
      put(at, "pivot", rt->pivot);
      put(at, "anchoredPosition", rt->anchoredPosition);
      put(at, "sizeDelta", rt->sizeDelta);
      put(at, "local position", t.localPosition());
      put(at, "local rotation", t.localRotation());
      put(at, "local scale", t.localScale());
    }
    for (const Canvas* c : canvases_) {
      put(-1, "canvas order", c);
      put(-1, "canvas scale", c->scale_);
      put(-1, "canvas size", c->size_);
      put(-1, "canvas growth", c->grown_);
    }
    for (const auto& s : sticks_) put(-1, "stick", s.get());
    for (const auto& b : buttons_) put(-1, "button", b.get());
    for (const auto& l : lists_) put(-1, "list", l.get());
  };
  Shot left, fresh;
  capture(left);
  layoutAll();
  capture(fresh);
  if (left.words == fresh.words) return true;
  if (why) {
    size_t i = 0;
    while (i < left.words.size() && i < fresh.words.size() && left.words[i] == fresh.words[i]) ++i;
    const auto& [node, what] = i < left.labels.size() ? left.labels[i] : fresh.labels[i];
    *why = std::string(what) + " differs";
    if (node >= 0 && node < static_cast<int>(nodes_.size()))
      *why += " at node " + std::to_string(node) + " (" + nodes_[node].rect->object()->path() + ")";
  }
  return false;
}

int UiSystem::nodeIndex(const Object* o) const {
  const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
  if (!rt || rt->layoutNode_ < 0 || rt->layoutNode_ >= static_cast<int>(nodes_.size()) ||
      nodes_[rt->layoutNode_].rect != rt)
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
  // A list's content hangs from the window's top (or left) before its size is worked out from its
  // anchors, so one layout places it as the next would.
  if (scroll && scroll->content.get() == kid) scroll->anchorContent();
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
  return worldPointToScreen(w, worldToScreen ? nullptr : Camera::main(*engine_));
}

Vec2 UiSystem::worldPointToScreen(Vec3 w, Camera* cam) const {
  if (worldToScreen) return worldToScreen(w);
  if (cam) return cam->worldToScreen(w);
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
