#pragma once
// The interface: lays out every canvas for the screen, finds what a finger touches and hands each
// finger to the element it went down on, drives the on-screen sticks, lets keys and pads press the
// buttons that answer their virtual buttons, and keeps the lists gliding.
//
// It runs in the frame's input step, right after Input has delivered this frame's pointer events,
// so the behaviours' every-frame calls see sticks, flags and positions of this frame.
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Button;
class Canvas;
class OnScreenStick;
class PointerTarget;
class ScrollRect;
struct PointerData;

class UiSystem : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;

  void preUpdate() override;

  // Lays out every canvas for the present screen size (Input's screen size).
  void layout();
  // Canvases announce themselves when made.
  void addCanvas(Canvas* c);

  // One element in drawing order, as of the last layout.
  struct Node {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;  // the top-level canvas it belongs to
    Rect clip;                 // screen pixels it may draw in and be touched in
    bool shown = true;         // every canvas above it is enabled
    int parent = -1;           // index of its parent's node, -1 at a canvas root
  };
  const std::vector<Node>& nodes() const { return nodes_; }
  // Top-level canvases in drawing order: ascending sort order, then creation.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Screen pixels (origin top-left, y down) of a world point of a canvas, and back.
  Vec2 toScreen(const Canvas& canvas, Vec3 world) const;
  Vec3 toWorld(const Canvas& canvas, Vec2 screen) const;
  // The element's rectangle on the screen as last laid out.
  Rect screenRect(const RectTransform& rect) const;
  // Where a script or test puts a finger to touch this object; false when it is not on screen.
  bool screenCenter(const Object* object, Vec2& out);
  // The interface object of that name a player can see: active, on a shown canvas and on the
  // screen; of several, the one drawn on top. `exists` tells whether any active interface object
  // has the name at all.
  Object* findVisible(std::string_view name, bool* exists = nullptr);
  // A modal canvas (Canvas::modal) is shown.
  bool modalShown() const;

  // What a finger going down at this screen point gets: the element that takes it (nullptr when
  // nothing does) and what kind of thing that was.
  struct Hit {
    Component* target = nullptr;
    PointerUse use = PointerUse::None;
  };
  Hit hitTest(Vec2 screen) const;
  // Input's router.
  PointerUse route(const PointerEvent& e);
  // The element a finger belongs to, if any.
  Component* owner(int finger) const;

  // The camera that places world canvases, when not the main camera. With neither, the world
  // origin is the screen centre at 100 pixels per unit at the reference height.
  std::function<Vec2(Vec3)> worldToScreen;
  std::function<Vec3(Vec2)> screenToWorld;

  Input& input() { return *input_; }

 private:
  struct FingerState {
    Ref<Component> owner;
    Vec2 press{0, 0}, last{0, 0};
    bool dragging = false;
    bool handedToList = false;  // a list took the drag: no click
  };

  void layoutCanvas(Canvas* c);
  void layoutChildren(RectTransform* parent, int parentNode, Canvas* top, Rect clip, bool shown);
  void placeChild(RectTransform* kid, RectTransform* parent, ScrollRect* scroll);
  void writeTransform(RectTransform* kid, RectTransform* parent);
  Vec2 preferredSize(RectTransform* rt);
  static const std::vector<RectTransform::Part>& partsOf(RectTransform* rt);
  template <class T>
  static T* enabledPart(RectTransform* rt, RectTransform::PartKind kind);
  void placeInGroup(RectTransform* parent, std::span<RectTransform* const> kids);
  // The node of an object in the last layout, or -1.
  int nodeIndex(const Object* o) const;
  PointerData dataFor(int finger, Vec2 pos, const FingerState* f, bool mouse) const;
  bool stepSticks();  // true when a knob moved or a finger holds one
  bool stepVirtualButtons();  // true when a key pressed or let go of a button
  ScrollRect* listAbove(Object* o) const;

  Engine* engine_ = nullptr;
  Input* input_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<Canvas*> canvases_;
  std::vector<Ref<Canvas>> allCanvases_;
  uint64_t pass_ = 0;  // counts layouts: a rect's node is valid only for the pass that wrote it
  std::vector<RectTransform*> kidStack_;
  std::vector<RectTransform*> placed_;
  std::vector<Vec2> placedSizes_;
  std::vector<Ref<OnScreenStick>> sticks_;
  std::vector<Ref<Button>> buttons_;
  std::vector<Ref<ScrollRect>> lists_;
  std::map<int, FingerState> fingers_;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace eng
