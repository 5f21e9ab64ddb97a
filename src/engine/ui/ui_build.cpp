/*
 * Builds interface objects by code, from bare rectangles up to sliders and scrolling lists. Apart
 * from the canvases, they start from makeRect, which creates an object on the UI layer and places
 * it; makeImage and makeText add a component, and the larger widgets nest these and wire the parts
 * into a controlling component. The component is returned, so callers reach the object through
 * object().
 */
#include "engine/ui/ui_build.h"

#include "engine/core/object.h"

namespace eng::ui {

Canvas* makeCanvas(const std::string& name, int sortOrder, Object* parent) {
  Object* o = Object::create(name, parent);
  o->setLayer("UI");
  auto* rt = o->addComponent<RectTransform>();
  rt->setAnchor(Anchor::Stretch);
  // setAnchor leaves sizeDelta at its default of 100 by 100, which would make the canvas that much
  // larger than its parent.
  rt->sizeDelta = {0, 0};
  auto* c = o->addComponent<Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

Canvas* makeWorldCanvas(const std::string& name, Vec2 size, Object* parent, float unitsPerWorld) {
  Object* o = Object::create(name, parent);
  o->setLayer("UI");
  auto* rt = o->addComponent<RectTransform>();
  rt->sizeDelta = size;
  // The size is in canvas units: 200 by 100 at 100 units per world unit measures 2 by 1 before any
  // parent scale. unitsPerWorld must not be zero.
  o->transform().setLocalScale(Vec3(1.0f / unitsPerWorld));
  auto* c = o->addComponent<Canvas>();
  c->renderMode = RenderMode::WorldSpace;
  return c;
}

RectTransform* makeRect(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size) {
  Object* o = Object::create(name, parent);
  o->setLayer("UI");
  auto* rt = o->addComponent<RectTransform>();
  rt->place(anchor, position, size);
  return rt;
}

Image* makeImage(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& sprite, Color color) {
  auto* img = makeRect(name, parent, anchor, position, size)->object()->addComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  return img;
}

Image* makePanel(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size) {
  Image* img = makeImage(name, parent, anchor, position, size, "", kPanel);
  img->cornerRadius = kPanelRadius;
  img->outlineWidth = kOutline;
  return img;
}

Image* makeSheet(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size) {
  Image* img = makePanel(name, parent, anchor, position, size);
  img->color = kSheet;
  return img;
}

Image* makeDimmer(Object* parent, float alpha) {
  // Zero size under Stretch means exactly the parent's size.
  Image* d = makeImage("Dim", parent, Anchor::Stretch, {0, 0}, {0, 0}, "", Color(0.02f, 0.03f, 0.05f, alpha));
  d->raycastTarget = true;
  return d;
}

Text* makeText(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
               const std::string& text, float fontSize, TextAlign align) {
  auto* t = makeRect(name, parent, anchor, position, size)->object()->addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = align;
  return t;
}

Button* makeButton(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                   const std::string& label, float fontSize) {
  Image* bg = makePanel(name, parent, anchor, position, size);
  bg->color = kButton;
  auto* b = bg->object()->addComponent<Button>();
  // The negative size insets the label by 8 units at the sides and 4 above and below: a 200 by 80
  // button leaves 184 by 72.
  Text* t = makeText("Label", bg->object(), Anchor::Stretch, {0, 0}, {-16, -8}, label, fontSize);
  t->wrap = false;
  return b;
}

OnScreenStick* makeStick(const std::string& name, Object* parent, Anchor anchor, Vec2 position, float radius,
                         const std::string& horizontalAxis, const std::string& verticalAxis) {
  // A radius of 110 gives a 280-wide base and a 132-wide knob; at full push the knob's edge is 176
  // from the centre, 36 past the base.
  float base = 2 * radius + 60;
  Image* bg = makeImage(name, parent, anchor, position, {base, base}, "ui/stick_base", {1, 1, 1, 0.9f});
  bg->cornerRadius = base / 2;  // a round panel if the sprite is missing
  Object* o = bg->object();
  float k = radius * 1.2f;
  // OnScreenStick::onCreate looks for a child of this name when knob is unset, so the two must
  // agree.
  Image* knob = makeImage("Knob", o, Anchor::Center, {0, 0}, {k, k}, "ui/stick_knob");
  knob->cornerRadius = k / 2;
  // The stick component sits on the base, so the knob must let touches through.
  knob->raycastTarget = false;
  auto* s = o->addComponent<OnScreenStick>();
  s->knob = knob->object()->getComponent<RectTransform>();
  s->radius = radius;
  s->horizontalAxis = horizontalAxis;
  s->verticalAxis = verticalAxis;
  return s;
}

Slider* makeSlider(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size, float min,
                   float max, bool wholeNumbers) {
  RectTransform* rt = makeRect(name, parent, anchor, position, size);
  Object* o = rt->object();
  float h = size.y, bar = h * 0.34f;
  Image* track = makeImage("Background", o, Anchor::StretchMiddle, {0, 0}, {0, bar}, "", kPanel);
  track->cornerRadius = bar / 2;
  track->outlineWidth = kOutline;
  // The fill and the handle run between the handle's centre at either end.
  RectTransform* fillArea = makeRect("Fill Area", o, Anchor::StretchMiddle, {0, 0}, {-h, bar});
  // Its width is the anchors' span plus h / 2, the extra hanging out on the left: with h 60 the
  // fill is 30 wide at the range's start.
  Image* fill = makeImage("Fill", fillArea->object(), Anchor::Stretch, {0, 0}, {h / 2, 0}, "", Color::hex(0xffd68a));
  fill->object()->getComponent<RectTransform>()->pivot = {1, 0.5f};  // grows from the track's left end
  fill->cornerRadius = bar / 2;
  fill->raycastTarget = false;
  // Slider::setFromScreen measures along the handle's parent, so the handle must stay a direct
  // child. A 300 by 60 slider gets a 240-wide area, and a finger 30 from the left edge gives
  // fraction 0.
  RectTransform* handleArea = makeRect("Handle Area", o, Anchor::Stretch, {0, 0}, {-h, 0});
  Image* handle = makeImage("Handle", handleArea->object(), Anchor::Center, {0, 0}, {h, h}, "ui/slider_knob");
  handle->cornerRadius = h / 2;
  handle->raycastTarget = false;
  auto* s = o->addComponent<Slider>();
  s->fillRect = fill->object()->getComponent<RectTransform>();
  s->handleRect = handle->object()->getComponent<RectTransform>();
  // The range comes first, or the starting value would be clamped to the default 0..1.
  s->setRange(min, max);
  s->setWholeNumbers(wholeNumbers);
  s->setValueWithoutNotify(min);
  // The whole slider takes the finger, the track and margins included.
  o->addComponent<Image>()->color = {0, 0, 0, 0};
  return s;
}

Toggle* makeToggle(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                   const std::string& label) {
  RectTransform* rt = makeRect(name, parent, anchor, position, size);
  Object* o = rt->object();
  o->addComponent<Image>()->color = {0, 0, 0, 0};  // the label takes touches too
  float h = size.y;
  Image* box = makePanel("Box", o, Anchor::Left, {0, 0}, {h, h});
  box->color = kButton;
  box->cornerRadius = h * 0.2f;
  Image* check = makeImage("Check", box->object(), Anchor::Stretch, {0, 0}, {-h * 0.4f, -h * 0.4f}, "",
                           Color::hex(0xffd68a));
  check->cornerRadius = h * 0.12f;
  check->raycastTarget = false;
  // At 300 by 50 the label is 240 wide and moved 30 right, so it spans 60 to 300, 10 units clear
  // of the box.
  Text* t = makeText("Label", o, Anchor::Stretch, {h * 0.6f, 0}, {-h * 1.2f, 0}, label, kTextSize, TextAlign::Left);
  t->wrap = false;
  auto* tg = o->addComponent<Toggle>();
  tg->graphic = check;
  tg->background = box;
  // The toggle is off by default, but this call runs applyLook once the parts are wired, which
  // hides the mark.
  tg->setIsOnWithoutNotify(false);
  return tg;
}

ScrollRect* makeScrollList(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                           LayoutDirection direction, float spacing) {
  Image* window = makePanel(name, parent, anchor, position, size);
  Object* o = window->object();
  bool column = direction == LayoutDirection::Column;
  // Pinned to the window's start and stretched across it. Its length can begin at zero because
  // fitContent grows it to hold the entries, which belong under this object.
  RectTransform* content =
      makeRect("Content", o, column ? Anchor::StretchTop : Anchor::StretchLeft, {0, 0}, {0, 0});
  auto* g = content->object()->addComponent<LayoutGroup>();
  g->direction = direction;
  g->spacing = spacing;
  g->padding = {spacing, spacing, spacing, spacing};
  g->stretchAcross = true;
  g->fitContent = true;
  auto* s = o->addComponent<ScrollRect>();
  s->content = content;
  s->vertical = column;
  return s;
}

LayoutGroup* makeGroup(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                       LayoutDirection direction, float spacing) {
  // Unlike the list's group this one gets no padding or fitting, so its given size holds however
  // many children are added.
  auto* g = makeRect(name, parent, anchor, position, size)->object()->addComponent<LayoutGroup>();
  g->direction = direction;
  g->spacing = spacing;
  return g;
}

TouchField* makeTouchField(const std::string& name, Object* parent) {
  RectTransform* rt = makeRect(name, parent, Anchor::Stretch, {0, 0}, {0, 0});
  return rt->object()->addComponent<TouchField>();
}

}  // namespace eng::ui
