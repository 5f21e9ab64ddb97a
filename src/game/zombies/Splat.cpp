/*
 * Sets up a blood stain and removes it after its lifetime. Initialize picks sprite, size, angle
 * and layer and starts the timer, while constructor and destructor keep the live count that
 * SplatParticle checks against its cap.
 */
#include "game/zombies/Splat.h"

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"

namespace game {

Splat::Splat() { ++live_; }
Splat::~Splat() { --live_; }

void Splat::onCreate() { spriteRenderer = getComponent<eng::SpriteRenderer>(); }

void Splat::Initialize(int location) {
  // Any value other than Background, such as 7, counts as Foreground.
  splatLocation = location == Background ? Background : Foreground;
  SetSprite();
  SetSize();
  SetRotation();
  SetLocationProperties();
}

void Splat::SetSprite() {
  eng::SpriteRenderer* sr = spriteRenderer.get();
  if (!sr || sprites.empty()) return;
  sr->sprite = sprites[static_cast<size_t>(eng::randomRange(0, static_cast<int>(sprites.size())))];
}

void Splat::SetSize() {
  eng::Transform& t = transform();
  // Multiplies the scale the object already has, so Initialize should run once per splat; a second
  // run would compound the size and start another timer.
  t.setLocalScale(t.localScale() * eng::randomRange(minSizeMod, maxSizedMod));
}

void Splat::SetRotation() { transform().setEulerAngles(eng::Vec3(0, 0, eng::randomRange(-360.0f, 360.0f))); }

void Splat::SetLocationProperties() {
  if (eng::SpriteRenderer* sr = spriteRenderer.get()) {
    if (splatLocation == Foreground) {
      sr->maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
      sr->sortingOrder = kForegroundOrder;
    } else {
      sr->color = backgroundTint;
      sr->sortingOrder = kBackgroundOrder;
    }
  }
  startRoutine(killLater());
}

eng::Routine Splat::killLater() {
  co_await eng::WaitSeconds(kLifetime);
  KillSpalt();
}

void Splat::KillSpalt() { eng::destroy(object()); }

}  // namespace game
