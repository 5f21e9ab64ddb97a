#pragma once
// Builders for interface trees, the values a scene editor would set: every element is an object
// with a RectTransform and its widgets, positions and sizes in reference-canvas units. The panel
// look follows the art direction: dark translucent panels with rounded corners and white text.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_field.h"

namespace eng {
class Object;
}

namespace eng::ui {

// #10141c at 80 %.
inline const Color kPanel{0x10 / 255.0f, 0x14 / 255.0f, 0x1c / 255.0f, 0.8f};
constexpr float kPanelRadius = 18;
// Buttons: a lighter slate than panels, so they read as things to press.
inline const Color kButton{0x2a / 255.0f, 0x33 / 255.0f, 0x46 / 255.0f, 0.92f};
constexpr float kOutline = 3;
// Pop-ups and choosers: the panel hides what is under it (a message printed over another screen's
// title and buttons cannot be read) and the rest of the screen is dimmed.
inline const Color kSheet{0x10 / 255.0f, 0x14 / 255.0f, 0x1c / 255.0f, 1.0f};
constexpr float kDimAlpha = 0.7f;
// Smallest text on the HUD and smallest title, in canvas units.
constexpr float kTextSize = 30;
constexpr float kTitleSize = 48;

// A screen canvas covering the screen.
Canvas* makeCanvas(const std::string& name, int sortOrder = 0, Object* parent = nullptr);
// A world canvas: `size` canvas units, `unitsPerWorld` of them to a world unit (100: sprite scale).
Canvas* makeWorldCanvas(const std::string& name, Vec2 size, Object* parent = nullptr, float unitsPerWorld = 100);

RectTransform* makeRect(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size);
// A sprite image, or a flat panel when sprite is empty.
Image* makeImage(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& sprite = "", Color color = {1, 1, 1, 1});
Image* makePanel(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size);
// An opaque panel, for what sits over other screens.
Image* makeSheet(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size);
// A dark backdrop over the whole of its parent that takes the touches meant for what is below.
Image* makeDimmer(Object* parent, float alpha = kDimAlpha);
Text* makeText(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
               const std::string& text, float fontSize = kTextSize, TextAlign align = TextAlign::Center);
// A panel button with a centred label child named "Label".
Button* makeButton(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                   const std::string& label, float fontSize = kTextSize);
// A stick: a round base (the touch area, `radius` plus a margin) and a child "Knob".
OnScreenStick* makeStick(const std::string& name, Object* parent, Anchor anchor, Vec2 position, float radius,
                         const std::string& horizontalAxis, const std::string& verticalAxis);
// A horizontal slider with children "Background", "Fill Area/Fill" and "Handle".
Slider* makeSlider(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size, float min,
                   float max, bool wholeNumbers);
// A check box and its label to the right; the child "Box/Check" shows while on.
Toggle* makeToggle(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                   const std::string& label);
// A clipped scrolling window with a child "Content" whose layout group fits its entries.
ScrollRect* makeScrollList(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                           LayoutDirection direction = LayoutDirection::Column, float spacing = 12);
// An element whose children line up in a row or column.
LayoutGroup* makeGroup(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size,
                       LayoutDirection direction, float spacing);
// A transparent touch surface filling its parent.
TouchField* makeTouchField(const std::string& name, Object* parent);

}  // namespace eng::ui
