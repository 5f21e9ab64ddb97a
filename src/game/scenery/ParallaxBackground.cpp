/*
 * Adds the camera's movement since the previous lateUpdate, scaled per axis, to the layer's
 * position. onStart records the camera position, so the first lateUpdate sees only movement made
 * after it.
 */
#include "game/scenery/ParallaxBackground.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"

namespace game {

void ParallaxBackground::onStart() {
  if (eng::Object* cam = FindWithTag(Tags::MainCamera)) cameraTransform = &cam->transform();
  if (eng::Transform* c = cameraTransform.get()) lastCameraPosition = c->position();
  if (auto* sr = getComponent<eng::SpriteRenderer>()) {
    eng::Vec2 size = sr->spriteSize();
    textureUnitSizeX = size.x;
    textureUnitSizeY = size.y;
  }
}

void ParallaxBackground::lateUpdate() {
  eng::Transform* c = cameraTransform.get();
  if (!c) return;
  const eng::Vec3 camPos = c->position();
  const eng::Vec3 d = camPos - lastCameraPosition;
  eng::Vec3 own = transform().position();
  // A camera step of 2 with a multiplier of 0.5 moves the layer 1 unit; z takes no part in the
  // scrolling.
  own += eng::Vec3(d.x * parallaxEffectMultiplier.x, d.y * parallaxEffectMultiplier.y, 0);
  lastCameraPosition = camPos;
  // The size test comes first so that fmod is not given a zero divisor when the object has no
  // sprite renderer.
  if (infiniteHorizontal && textureUnitSizeX > 0 && std::fabs(camPos.x - own.x) >= textureUnitSizeX)
    own = eng::Vec3(camPos.x + std::fmod(camPos.x - own.x, textureUnitSizeX), own.y, 0);
  if (infiniteVertical && textureUnitSizeY > 0 && std::fabs(camPos.y - own.y) >= textureUnitSizeY)
    own = eng::Vec3(own.x, camPos.y + std::fmod(camPos.y - own.y, textureUnitSizeY), 0);
  transform().setPosition(own);
}

}  // namespace game
