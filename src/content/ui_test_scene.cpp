/*
 * Builds a scene for trying the interface by hand: sticks, buttons, a slider, a toggle, an icon
 * row and a scrolling list. The builder creates the widgets and hands the text lines and the
 * slider to one readout component. Data then reaches the screen by two paths: the component polls
 * the axes, the finger count and the slider on each update, while the list entries and the action
 * buttons write the last line from their click callbacks. Those callbacks copy the reference to
 * that line, so it must be set before they are made.
 */
#include "content/ui_test_scene.h"

#include <cstdio>
#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_build.h"

namespace content {
namespace {

using eng::Anchor;
using eng::Object;
using eng::Ref;
using eng::Text;
using eng::Vec2;
namespace ui = eng::ui;

// Shows the axes, the fingers and the slider as the player moves them.
struct UiTestReadout : eng::Component {
  // update() checks these before using them, so an unset one just leaves its line alone. It does
  // not touch last, which belongs to the click callbacks.
  Ref<Text> walk, aim, fingers, enemies, last;
  Ref<eng::Slider> slider;

  // The forced sign and two decimals keep the columns still in the fixed-width font: 0.5 and -1
  // print as "+0.50 -1.00". Text too long for the buffer would be cut, not overrun it.
  static std::string pair(const char* what, float x, float y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %+.2f %+.2f", what, x, y);
    return buf;
  }
  void update() override {
    eng::Input& in = object()->engine().subsystem<eng::Input>();
    if (walk) walk->setText(pair("Walk", in.getAxis("Horizontal"), in.getAxis("Vertical")));
    // The space after "Aim" pads it to the length of "Walk", so the numbers of both lines stand
    // under each other.
    if (aim) aim->setText(pair("Aim ", in.getAxis("Horizontal_Aim"), in.getAxis("Vertical_Aim")));
    if (fingers) fingers->setText("Fingers " + std::to_string(in.touchCount()));
    // The cast drops any fraction, so 10.9 would show as 10.
    if (enemies && slider) enemies->setText("Enemies " + std::to_string(static_cast<int>(slider->value())));
  }
};

Text* monoLine(const std::string& name, Object* parent, float y, const std::string& text) {
  Text* t = ui::makeText(name, parent, Anchor::StretchTop, {0, y}, {-48, 48}, text, 32, eng::TextAlign::Left);
  t->font = Text::kMono;
  t->wrap = false;
  return t;
}

}  // namespace

void buildUiTestScene() {
  Object* cam = Object::create("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<eng::Camera>();

  // The surface under everything: aims and fires in the touch scheme.
  eng::Canvas* fieldCanvas = ui::makeCanvas("Field_Canvas", -10);
  eng::TouchField* field = ui::makeTouchField("Touch_Field", fieldCanvas->object());
  field->object()->setTag("Touch_Field");

  eng::Canvas* canvas = ui::makeCanvas("UI_Test_Canvas");
  Object* root = canvas->object();
  auto* readout = root->addComponent<UiTestReadout>();

  ui::makeText("Title", root, Anchor::TopLeft, {60, -40}, {700, 80}, "Interface test", ui::kTitleSize,
               eng::TextAlign::Left);

  // Top centre: the enemy-count slider with its value.
  eng::Image* sliderPanel = ui::makePanel("Slider_Panel", root, Anchor::Top, {0, -40}, {640, 150});
  readout->enemies = ui::makeText("Enemies_Text", sliderPanel->object(), Anchor::StretchTop, {0, -12}, {-48, 50},
                                  "Enemies 10");
  eng::Slider* slider =
      ui::makeSlider("Enemies_Slider", sliderPanel->object(), Anchor::StretchBottom, {0, 20}, {-64, 64}, 1, 50, true);
  // Matches the "Enemies 10" the text starts with. No change callback is needed, since the readout
  // polls the slider.
  slider->setValueWithoutNotify(10);
  readout->slider = slider;

  // Top right: the safety toggle and a row of magazines.
  ui::makeToggle("Safety", root, Anchor::TopRight, {-60, -50}, {260, 64}, "Safety");
  eng::LayoutGroup* mags =
      ui::makeGroup("Magazines", root, Anchor::TopRight, {-60, -140}, {0, 64}, eng::LayoutDirection::Row, 8);
  // The group is created with zero width and takes its size from its children: six icons of 40 and
  // five gaps of 8 need 280 units.
  mags->fitContent = true;
  // The first four icons are full magazines and the last two empty ones.
  for (int i = 0; i < 6; ++i)
    ui::makeImage("Mag" + std::to_string(i), mags->object(), Anchor::Center, {0, 0}, {40, 64},
                  i < 4 ? "ui/icon_magazine" : "ui/icon_magazine_empty")
        ->preserveAspect = true;

  // Middle: what the sticks and fingers do.
  eng::Image* info = ui::makePanel("Readout", root, Anchor::Center, {0, 120}, {620, 230});
  // The four lines are 48 units high and step down by 52, so the last ends at 224 within the
  // panel's 230.
  readout->walk = monoLine("Walk_Text", info->object(), -20, "Walk +0.00 +0.00");
  readout->aim = monoLine("Aim_Text", info->object(), -72, "Aim  +0.00 +0.00");
  readout->fingers = monoLine("Fingers_Text", info->object(), -124, "Fingers 0");
  readout->last = monoLine("Last_Text", info->object(), -176, "Last -");

  // Left: a list of 30 entries.
  eng::ScrollRect* list = ui::makeScrollList("Weapon_List", root, Anchor::Left, {60, 60}, {460, 420});
  for (int i = 1; i <= 30; ++i) {
    std::string name = "Weapon " + std::to_string(i);
    eng::Button* b = ui::makeButton("Entry" + std::to_string(i), list->content->object(), Anchor::Center, {0, 0},
                                    {0, 76}, name);
    Text* label = b->object()->getComponentInChildren<Text>();
    label->alignment = eng::TextAlign::Left;
    label->object()->getComponent<eng::RectTransform>()->sizeDelta.x = -48;
    Ref<Text> last = readout->last;
    // Captured by value because the callback runs long after this loop's locals are gone; the
    // reference is tested again at each click.
    b->onClick.set([last, name] {
      if (last) last->setText("Last " + name);
    });
  }

  // Bottom corners: the sticks; above the aim stick, the action buttons.
  ui::makeStick("Walk_Stick", root, Anchor::BottomLeft, {80, 80}, 110, "Horizontal", "Vertical");
  // These axis names must match the ones the readout polls, or its aim line would stay still while
  // the stick moves.
  eng::OnScreenStick* aim =
      ui::makeStick("Aim_Stick_Base", root, Anchor::BottomRight, {-80, 80}, 110, "Horizontal_Aim", "Vertical_Aim");
  aim->knob->object()->setTag("Aim_Stick");
  eng::Image* marker = ui::makeImage("Aim_Marker", aim->object(), Anchor::Center, {0, 0}, {180, 180}, "ui/trigger_marker");
  marker->raycastTarget = false;
  marker->object()->setTag("Aim_treshold");
  // The knob draws over the marker: last among the stick's children.
  aim->knob->object()->setParent(nullptr, false);
  // The marker was added after the knob, so taking the knob off and attaching it again moves it
  // behind the marker in the child order.
  aim->knob->object()->setParent(aim->object(), false);

  eng::LayoutGroup* row =
      ui::makeGroup("Action_Buttons", root, Anchor::BottomRight, {-60, 420}, {0, 110}, eng::LayoutDirection::Row, 20);
  row->fitContent = true;
  // Each pair holds the label, which also names the object and appears in the last line, and then
  // the virtual button it presses.
  const char* actions[][2] = {{"Reload", "Reload"}, {"Interact", "Interact"}, {"Grenade", "Grenade"}, {"Kick", "Kick"}};
  for (auto& a : actions) {
    eng::Button* b = ui::makeButton(std::string(a[0]) + "_Button", row->object(), Anchor::Center, {0, 0}, {170, 110}, a[0]);
    b->virtualButton = a[1];
    Ref<Text> last = readout->last;
    std::string label = a[0];
    b->onClick.set([last, label] {
      if (last) last->setText("Last " + label);
    });
  }
  eng::Button* fire = ui::makeButton("Fire_Button", root, Anchor::BottomRight, {-420, 120}, {150, 150}, "Fire");
  fire->virtualButton = "Fire";
  // Half of the 150-unit side, which rounds the square into a circle.
  fire->object()->getComponent<eng::Image>()->cornerRadius = 75;
}

}  // namespace content
