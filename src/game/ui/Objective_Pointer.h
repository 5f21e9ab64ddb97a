#pragma once
// Marks a world position: a cross over it while it is on screen, an arrow at the screen's edge
// pointing to it while it is off screen, with a label.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class Objective_Pointer : public eng::Component {
 public:
  // The interface here is drawn by canvases rather than a camera of its own: the pointer is placed
  // through the canvas it belongs to (its own when unset).
  eng::Ref<eng::Canvas> uiCamera;
  std::string arrowSprite = "ui/pointer_arrow";
  std::string crossSprite = "ui/pointer_cross";
  eng::Ref<eng::Text> Text_Holder;
  eng::Vec3 targetPosition{0.0f};
  eng::Ref<eng::RectTransform> pointerRectTransform;
  eng::Ref<eng::Image> pointerImage;

  // Pixels of the screen's border inside which a target counts as off screen.
  static constexpr float kBorder = 100;

  Objective_Pointer();
  void onCreate() override;
  void update() override;

  void Show(const eng::Vec3& targetPosition, const std::string& Text);
  void Hide();

  // The pointer's turn (degrees, 0..360) for a target seen from the camera.
  static float AngleTo(const eng::Vec3& target, const eng::Vec3& cameraPosition);
};

}  // namespace game
