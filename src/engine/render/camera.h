#pragma once
// An orthographic camera: it looks down -z at the x/y plane; orthographicSize is half the visible
// height in world units, the visible width follows the screen's aspect. Screen points are pixels
// of the renderer's output, (0, 0) at the top left, y down.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Engine;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::hex(0x0f1626);

  // The first active, enabled camera on an object tagged "MainCamera", else the first active,
  // enabled camera; nullptr when there is none.
  static Camera* main();
  static Camera* main(Engine& engine);

  // Output size in pixels (the renderer's, 1920x1080 when none is open).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  float halfHeight() const { return orthographicSize; }
  float halfWidth() const { return orthographicSize * aspect(); }
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  // The camera's turn about z (degrees) is honoured; x/y tilts of the camera are not.
  Vec3 screenToWorld(const Vec2& screen) const;
  Vec2 worldToScreen(const Vec3& world) const;
  // Viewport points: 0..1 across the screen, (0, 0) at the bottom left.
  Vec3 viewportToWorld(const Vec2& viewport) const;
  Vec2 worldToViewport(const Vec3& world) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
