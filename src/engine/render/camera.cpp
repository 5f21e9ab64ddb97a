/*
 * Converts points between screen pixels, viewport fractions and world units, and picks the main
 * camera. Cameras join the render world's list when enabled and leave it when disabled, and main()
 * searches that list. Viewport conversions go through the screen ones, which both read the same
 * View snapshot and so stay inverse to each other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render_world.h"

namespace eng {
namespace {

struct View {
  Vec2 centre;
  float cosA, sinA;
  float ppu;
  float w, h;
};

View viewOf(const Camera& c) {
  View v;
  v.centre = c.transform().position2();
  float a = c.transform().angle() * kDeg2Rad;
  v.cosA = std::cos(a);
  v.sinA = std::sin(a);
  v.w = static_cast<float>(c.pixelWidth());
  v.h = static_cast<float>(c.pixelHeight());
  v.ppu = c.pixelsPerUnit();
  return v;
}

}  // namespace

Camera* Camera::main() { return main(Engine::current()); }

Camera* Camera::main(Engine& engine) {
  RenderWorld* world = engine.findSubsystem<RenderWorld>();
  if (!world) return nullptr;
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  // Lowest object order wins, so the choice does not depend on the order in which cameras were
  // enabled.
  auto earlier = [](Camera* a, Camera* b) { return !b || a->object()->order() < b->object()->order(); };
  for (Camera* c : world->cameras) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->object()->compareTag("MainCamera") && earlier(c, tagged)) tagged = c;
    if (earlier(c, first)) first = c;
  }
  return tagged ? tagged : first;
}

int Camera::pixelWidth() const { return RenderWorld::of(object()->engine()).screenWidth; }
int Camera::pixelHeight() const { return RenderWorld::of(object()->engine()).screenHeight; }

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::pixelsPerUnit() const {
  // The floor avoids dividing by zero. A height of 1080 at size 5 gives 1080 / 10 = 108 pixels per
  // unit.
  float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(pixelHeight()) / (2.0f * size);
}

Vec3 Camera::screenToWorld(const Vec2& s) const {
  View v = viewOf(*this);
  // Screen -> camera space (y up), then the camera's turn, then its position.
  float cx = (s.x - v.w * 0.5f) / v.ppu;
  // On a 1920x1080 screen at 108 pixels per unit, (1068, 432) gives cx = 1 and cy = 1: up is
  // positive here.
  float cy = (v.h * 0.5f - s.y) / v.ppu;
  return {v.centre.x + cx * v.cosA - cy * v.sinA, v.centre.y + cx * v.sinA + cy * v.cosA, 0.0f};
}

Vec2 Camera::worldToScreen(const Vec3& p) const {
  View v = viewOf(*this);
  float dx = p.x - v.centre.x, dy = p.y - v.centre.y;
  // The transpose of the rotation in screenToWorld, which undoes the camera's turn.
  float cx = dx * v.cosA + dy * v.sinA;
  float cy = -dx * v.sinA + dy * v.cosA;
  return {v.w * 0.5f + cx * v.ppu, v.h * 0.5f - cy * v.ppu};
}

Vec3 Camera::viewportToWorld(const Vec2& vp) const {
  // Viewport y runs upwards and screen y downwards, hence the flip.
  return screenToWorld({vp.x * pixelWidth(), (1.0f - vp.y) * pixelHeight()});
}

Vec2 Camera::worldToViewport(const Vec3& p) const {
  Vec2 s = worldToScreen(p);
  return {s.x / pixelWidth(), 1.0f - s.y / pixelHeight()};
}

void Camera::onEnable() {
  auto& cams = RenderWorld::of(object()->engine()).cameras;
  // Guards against a double entry.
  if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::onDisable() {
  auto& cams = RenderWorld::of(object()->engine()).cameras;
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

}  // namespace eng
