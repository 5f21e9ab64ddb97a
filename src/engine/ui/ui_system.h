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
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Button;
class Camera;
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
  void objectDestroyed(Object* o) override;
  void sceneUnloaded() override { fullNeeded_ = true; }

  // Lays out every canvas for the present screen size (Input's screen size). Only what may have
  // changed since the last layout is placed again: an element whose inputs (anchors, pivot,
  // position, size, its transform moved by code), children, groups, lists or sliders changed, and
  // what depends on it. The result is the same, bit for bit, as laying everything out afresh.
  void layout();
  // Lays out everything afresh, changed or not.
  void layoutAll();
  // A check of layout(): lays out afresh and tells whether that agrees with what the last layout
  // left, on every node, element rectangle, transform, canvas and list of controls (call it right
  // after a layout, before anything else changes). `why` gets the first difference.
  bool layoutMatchesFull(std::string* why = nullptr);
  // Canvases announce themselves when made.
  void addCanvas(Canvas* c);

  // One element in drawing order, as of the last layout.
  struct Node {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;  // the top-level canvas it belongs to
    Rect clip;                 // screen pixels it may draw in and be touched in
    bool shown = true;         // every canvas above it is enabled
    int parent = -1;           // index of its parent's node, -1 at a canvas root
    int end = 0;               // one past the last node of its subtree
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

  void collectCanvases(std::vector<Canvas*>& out);
  void layoutFromScratch();
  void layoutCanvas(Canvas* c);
  // The canvas's own size, scale and placement, and its root node; true when its elements must be
  // placed again because of it (a new size or shown state, or a list whose clip follows the root).
  bool placeCanvasRoot(Canvas* c, RectTransform* root, Node& n);
  void layoutChildren(RectTransform* parent, int parentNode, Canvas* top, Rect clip, bool shown);
  // Incremental layout: each canvas's elements checked against what the last layout read, and the
  // smallest subtrees that hold every change placed again.
  void relayoutChanged();
  // The element reads as the last layout left it (its move stamp too, when asked).
  bool unchanged(RectTransform* rt, bool checkMoved);
  void partsState(RectTransform* rt, std::vector<uint32_t>& out);
  // After the input step's first layout, with no handler run since: the lists and knobs only.
  void relayoutSticksAndLists();
  // Where placing a changed node again starts.
  int placeFrom(int node);
  // Places the subtrees under these nodes again (sorted and thinned here).
  void relayoutFrom(std::vector<int>& starts);
  void finishRelayout();
  // Places the subtree under a node again, in place in the node list.
  void relayout(int node);
  // The sticks, buttons and lists in drawing order, and which canvases hold lists.
  void collectLists();
  void recordCanvasMatrices();
  void recordInputs(RectTransform* rt);
  void placeChild(RectTransform* kid, RectTransform* parent, ScrollRect* scroll);
  void writeTransform(RectTransform* kid, RectTransform* parent);
  Vec2 preferredSize(RectTransform* rt);
  static const std::vector<RectTransform::Part>& partsOf(RectTransform* rt);
  static constexpr uint8_t kindBit(RectTransform::PartKind k) { return static_cast<uint8_t>(1u << static_cast<unsigned>(k)); }
  template <class T>
  static T* enabledPart(RectTransform* rt, RectTransform::PartKind kind);
  void placeInGroup(RectTransform* parent, std::span<RectTransform* const> kids);
  // The node of an object in the last layout, or -1.
  int nodeIndex(const Object* o) const;
  // A world point on the screen through this camera (or the placing function, or the default).
  Vec2 worldPointToScreen(Vec3 world, Camera* camera) const;
  PointerData dataFor(int finger, Vec2 pos, const FingerState* f, bool mouse) const;
  bool stepSticks();  // true when a knob moved or a finger holds one
  bool stepVirtualButtons();  // true when a key pressed or let go of a button
  ScrollRect* listAbove(Object* o) const;

  Engine* engine_ = nullptr;
  Input* input_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<Canvas*> canvases_;
  std::vector<Ref<Canvas>> allCanvases_;
  // The next layout places everything afresh: nothing laid out yet, or an element (or a child of
  // one) destroyed, whose memory the last layout's records may still point at.
  bool fullNeeded_ = true;
  std::vector<Canvas*> canvasScratch_;
  std::vector<int> canvasNode_;          // each canvas's root node
  std::vector<uint8_t> canvasHasList_;   // a list's clip follows where the canvas is on screen
  std::vector<Mat4> canvasMatrix_;       // where such a canvas's root was when its lists were clipped
  std::vector<int> dirty_;
  std::vector<Node> tail_;
  std::vector<uint32_t> partsScratch_;
  Camera* layoutCamera_ = nullptr;       // the main camera, looked up once a layout
  bool cameraLooked_ = false;
  bool shifted_ = false;                 // nodes moved: their elements' node indices need writing
  bool structureChanged_ = false;        // the sticks, buttons and lists need collecting again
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
