/*
 * On each update projects the target to screen pixels, picks arrow or cross by how near the point
 * is to the border, and places the pointer through its canvas. Show and Hide switch the whole
 * object, and creation ends hidden, so a Show is needed before the pointer appears. The rectangle
 * and image it moves come from a named child found at creation.
 */
#include "game/ui/Objective_Pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/Roster.h"

namespace game {

Objective_Pointer::Objective_Pointer() { expose("Hide", [this] { Hide(); }); }

void Objective_Pointer::onCreate() {
  if (eng::Object* p = object()->findChild(Names::Pointer)) {
    pointerRectTransform = p->getComponent<eng::RectTransform>();
    pointerImage = p->getComponent<eng::Image>();
  }
  Hide();
}

void Objective_Pointer::Show(const eng::Vec3& target, const std::string& Text) {
  object()->setActive(true);
  targetPosition = target;
  if (eng::Text* t = Text_Holder.get()) t->text = Text;
}

void Objective_Pointer::Hide() { object()->setActive(false); }

float Objective_Pointer::AngleTo(const eng::Vec3& target, const eng::Vec3& cameraPosition) {
  eng::Vec3 d = target - eng::Vec3(cameraPosition.x, cameraPosition.y, 0);
  const float len = glm::length(d);
  // A target on top of the camera gives a zero vector, and so angle 0, instead of a division by
  // zero.
  d = len > 1e-5f ? d / len : eng::Vec3(0.0f);
  float angle = std::atan2(d.y, d.x) * eng::kRad2Deg;
  // atan2 answers within -180..180: a target straight below gives -90, which becomes 270.
  if (angle < 0) angle += 360;
  return angle;
}

void Objective_Pointer::update() {
  eng::Camera* cam = eng::Camera::main(object()->engine());
  eng::RectTransform* rect = pointerRectTransform.get();
  if (!cam || !rect) return;
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  eng::Vec2 s = cam->worldToScreen(targetPosition);
  // On a 1920 by 1080 screen the inner area runs from 100 to 1820 across and from 100 to 980 up,
  // edges excluded. A target at x 1900 is off screen, and its arrow is held at 1820.
  const bool offScreen = s.x <= kBorder || s.x >= w - kBorder || s.y <= kBorder || s.y >= h - kBorder;
  eng::Image* img = pointerImage.get();
  eng::Transform& pt = rect->transform();
  if (offScreen) {
    pt.setLocalEulerAngles(eng::Vec3(0, 0, AngleTo(targetPosition, cam->transform().position())));
    if (img) img->sprite = arrowSprite;
    s.x = std::clamp(s.x, kBorder, w - kBorder);
    s.y = std::clamp(s.y, kBorder, h - kBorder);
  } else {
    if (img) img->sprite = crossSprite;
    pt.setLocalEulerAngles(eng::Vec3(0.0f));
  }
  eng::Canvas* canvas = uiCamera.get() ? uiCamera.get() : rect->canvas();
  auto* ui = object()->engine().findSubsystem<eng::UiSystem>();
  if (!canvas || !ui) return;
  eng::Vec3 p = ui->toWorld(*canvas, s);
  pt.setPosition(p);
  // The world position can leave a depth relative to the parent; a local z of 0 puts the pointer
  // back in its parent's plane.
  eng::Vec3 local = pt.localPosition();
  local.z = 0;
  pt.setLocalPosition(local);
}

}  // namespace game
