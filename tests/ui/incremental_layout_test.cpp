// The layout places again only what changed: after any edit a game makes to an interface, what it
// leaves must be what laying everything out afresh gives, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/core/object.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// A HUD with every kind of element the layout treats differently: fitted rows inside fitted
// columns, a list with a fitted column of entries, a slider, a stick, a nested canvas, hidden
// children, a world canvas following an object and a canvas shown with the HUD.
class IncrementalLayout : public UiTest {
 protected:
  IncrementalLayout() {
    hud = ui::makeCanvas("HUD");
    Object* h = hud->object();
    ui::makePanel("Corner", h, Anchor::TopRight, {-40, -40}, {300, 120});
    ui::makeText("Band", h, Anchor::StretchBottom, {0, 30}, {-200, 60}, "band");
    LayoutGroup* column = ui::makeGroup("Column", h, Anchor::Left, {60, 0}, {320, 0}, LayoutDirection::Column, 8);
    column->fitContent = true;
    column->padding = {4, 4, 6, 6};
    for (int r = 0; r < 3; ++r) {
      LayoutGroup* row = ui::makeGroup("Row" + std::to_string(r), column->object(), Anchor::TopLeft, {0, 0},
                                       {0, 50}, LayoutDirection::Row, 5);
      row->fitContent = true;
      row->childAlignment = static_cast<LayoutAlign>(r);
      for (int i = 0; i < 3 + r; ++i)
        ui::makeImage("Icon" + std::to_string(i), row->object(), Anchor::Center, {0, 0}, {30.0f + 4 * i, 40});
    }
    list = ui::makeScrollList("List", h, Anchor::Right, {-60, 0}, {400, 500});
    for (int i = 0; i < 12; ++i)
      ui::makeButton("Entry" + std::to_string(i), list->content->object(), Anchor::TopLeft, {0, 0}, {380, 90},
                     "entry");
    slider = ui::makeSlider("Volume", h, Anchor::Bottom, {0, 160}, {500, 40}, 0, 10, false);
    stick = ui::makeStick("Stick", h, Anchor::BottomLeft, {250, 250}, 120, "H", "V");
    nested = ui::makeCanvas("Nested", 0, ui::makePanel("Holder", h, Anchor::Top, {0, -200}, {600, 200})->object());
    ui::makeText("Inside", nested->object(), Anchor::Center, {0, 0}, {200, 50}, "inside");
    hidden = ui::makePanel("Hidden", h, Anchor::Center, {0, 0}, {800, 600})->object();
    ui::makeButton("Ok", hidden.get(), Anchor::Bottom, {0, 40}, {200, 80}, "OK");
    hidden->setActive(false);

    target = Object::create("Target");
    world = ui::makeWorldCanvas("Bar", {120, 20});
    world->follow = target;
    world->followOffset = {0, 1.5f, 0};
    ui::makeImage("Fill", world->object(), Anchor::Stretch, {0, 0}, {0, 0});
    Canvas* hint = ui::makeCanvas("Hint", 5);
    hint->shownWith = hud;
    ui::makeText("Text", hint->object(), Anchor::Bottom, {0, 300}, {400, 60}, "hint");
    ui.layout();
  }

  // Every interface element, canvases' roots included.
  std::vector<RectTransform*> elements() {
    std::vector<RectTransform*> out;
    for (Object* root : {hud->object(), world->object()})
      root->forEachComponentInChildren<RectTransform>([&](RectTransform* rt) { out.push_back(rt); }, true);
    return out;
  }
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    hud->object()->forEachComponentInChildren<T>([&](T* c) { out.push_back(c); }, true);
    return out;
  }

  void expectMatchesFull(const std::string& after) {
    std::string why;
    ASSERT_TRUE(ui.layoutMatchesFull(&why)) << "after " << after << ": " << why;
  }

  // Edits may destroy any of these but the canvases' roots.
  Canvas* hud = nullptr;
  Canvas* world = nullptr;
  Ref<Canvas> nested;
  Ref<ScrollRect> list;
  Ref<Slider> slider;
  Ref<OnScreenStick> stick;
  Ref<Object> hidden;
  Object* target = nullptr;
};

TEST_F(IncrementalLayout, AgreesWithAFreshLayoutAfterEveryKindOfEdit) {
  std::mt19937 rng(1234);
  auto pick = [&](auto v) { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)]; };
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto coin = [&] { return (rng() & 1) != 0; };
  auto anyElement = [&] {
    auto v = elements();
    return pick(v);
  };
  auto anyInner = [&]() -> RectTransform* {  // not a canvas's root; none once all are destroyed
    std::vector<RectTransform*> v;
    for (RectTransform* rt : elements())
      if (!rt->getComponent<Canvas>()) v.push_back(rt);
    return v.empty() ? nullptr : pick(v);
  };
  // Edits of an inner element, skipped when there is none left.
  auto inner = [&](auto&& f) {
    if (RectTransform* rt = anyInner()) f(rt);
  };
  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Edit> edits = {
      {"an anchor preset", [&] { inner([&](RectTransform* rt) { rt->setAnchor(static_cast<Anchor>(rng() % 16)); }); }},
      {"a position", [&] { anyElement()->anchoredPosition = {real(-200, 200), real(-200, 200)}; }},
      {"a size", [&] { anyElement()->sizeDelta = {real(-50, 300), real(-50, 300)}; }},
      {"a pivot", [&] { anyElement()->pivot = {real(0, 1), real(0, 1)}; }},
      {"a size of minus zero", [&] { inner([&](RectTransform* rt) { rt->sizeDelta.x = -0.0f; }); }},
      {"left out of its group", [&] { inner([&](RectTransform* rt) { rt->ignoreLayout ^= true; }); }},
      {"switched off or on", [&] { inner([&](RectTransform* rt) { rt->object()->setActive(coin()); }); }},
      {"the hidden panel shown", [&] { if (hidden) hidden->setActive(coin()); }},
      {"moved by code",
       [&] { inner([&](RectTransform* rt) { rt->transform().setLocalPosition(Vec2(real(-300, 300), real(-300, 300))); }); }},
      {"scaled by code",
       [&] { inner([&](RectTransform* rt) { rt->transform().setLocalScale(Vec3(real(0.5f, 2), real(0.5f, 2), 1)); }); }},
      {"moved to another parent",
       [&] {
         inner([&](RectTransform* kid) {
           // A slider's fill and handle go with it: one placed before its slider would take the
           // slider's value a layout late, fresh layouts too.
           if (Object* p = kid->object()->parent(); p && p->getComponentInParent<Slider>()) return;
           RectTransform* to = anyElement();
           if (!to->transform().isChildOf(&kid->transform())) kid->object()->setParent(to->object(), coin());
         });
       }},
      {"a new element",
       [&] { ui::makeImage("New", anyElement()->object(), Anchor::Center, {real(-50, 50), 0}, {40, 40}); }},
      {"an element destroyed",
       [&] { inner([&](RectTransform* rt) { destroy(rt->object()); }); }},
      {"a group added", [&] { inner([&](RectTransform* rt) { rt->object()->addComponent<LayoutGroup>()->fitContent = coin(); }); }},
      {"a group's settings",
       [&] {
         auto groups = all<LayoutGroup>();
         if (groups.empty()) return;
         LayoutGroup* g = pick(groups);
         g->direction = coin() ? LayoutDirection::Row : LayoutDirection::Column;
         g->spacing = real(0, 20);
         g->fitContent = coin();
         g->stretchAcross = coin();
         g->runAlignment = static_cast<LayoutAlign>(rng() % 3);
       }},
      {"a group switched",
       [&] {
         if (auto groups = all<LayoutGroup>(); !groups.empty()) pick(groups)->setEnabled(coin());
       }},
      {"the list scrolled", [&] { if (list) list->setOffset(real(0, 800)); }},
      {"the list switched", [&] { if (list) list->setEnabled(coin()); }},
      {"the slider moved", [&] { if (slider) slider->setValue(real(0, 10)); }},
      {"the slider switched", [&] { if (slider) slider->setEnabled(coin()); }},
      {"the nested canvas switched", [&] { if (nested) nested->setEnabled(coin()); }},
      {"the HUD switched", [&] { hud->setEnabled(coin()); }},
      {"a canvas's order", [&] { world->sortOrder = static_cast<int>(rng() % 10) - 5; }},
      {"the followed object moved", [&] { target->transform().setPosition(Vec3(real(-5, 5), real(-2, 2), 0)); }},
      {"the screen", [&] { input.setScreenSize(pick(std::vector<int>{640, 1280, 1920, 2400}), 1080); }},
  };
  for (int step = 0; step < 3000; ++step) {
    const Edit& e = edits[rng() % edits.size()];
    e.apply();
    // Some edits a frame apart (destroyed objects go at its end), some several at once.
    if (step % 3 == 0) frame();
    if (step % 2 == 0) {
      ui.layout();
      expectMatchesFull(std::string(e.name) + " (step " + std::to_string(step) + ")");
    }
  }
}

TEST_F(IncrementalLayout, AHeldStickAndAGlidingListAreLaidOutInTheInputStep) {
  // The input step's second layout looks only at knobs and lists when no button's handler ran.
  const Vec2 centre = at(stick);
  down(1, centre);
  frame();
  for (int i = 0; i < 8; ++i) {
    move(1, centre + Vec2(10.0f * i, -6.0f * i));
    frame();
    expectMatchesFull("a knob dragged");
  }
  up(1, centre);
  frame();
  expectMatchesFull("the knob let go");
  // A flick: the list glides on through the next frames.
  const Vec2 p = at(list);
  down(2, p);
  frame();
  for (int i = 1; i <= 4; ++i) {
    move(2, p - Vec2(0, 60.0f * i));
    frame();
  }
  up(2, p - Vec2(0, 240));
  for (int i = 0; i < 10; ++i) {
    frame();
    expectMatchesFull("the list gliding");
  }
  EXPECT_GT(list->offset(), 0);
}

TEST_F(IncrementalLayout, AnElementMovedByCodeStaysWhereItWasPutAfterALaterLayout) {
  // The move is taken into its anchored position, as a full layout does, and not undone.
  RectTransform* corner = hud->object()->findChild("Corner")->getComponent<RectTransform>();
  const Vec2 before = corner->anchoredPosition;
  corner->transform().setLocalPosition(corner->transform().localPosition() + Vec3(-25, 10, 0));
  ui.layout();
  EXPECT_EQ(corner->anchoredPosition, before + Vec2(-25, 10));
  expectMatchesFull("a move by code");
}

}  // namespace
}  // namespace uitest
