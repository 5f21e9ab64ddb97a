/*
 * Places the layer at startpos plus a share of the camera's x, then shifts startpos for the next
 * frame.
 */
#include "game/scenery/Parallax.h"

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"

namespace game {

void Parallax::onStart() {
  cam = FindWithTag(Tags::MainCamera);
  startpos = transform().position().x;
  if (auto* sr = getComponent<eng::SpriteRenderer>()) length = sr->bounds().size().x;
}

void Parallax::update() {
  eng::Object* c = cam.get();
  if (!c) return;
  const float camX = c->transform().position().x;
  eng::Vec3 p = transform().position();
  p.x = startpos + camX * parallexEffect;
  transform().setPosition(p);
  // Camera x 20 and effect 0.25 give t = 15; with length 10 that is past 0 + 10, so startpos steps
  // from 0 to 10.
  const float t = camX * (1 - parallexEffect);
  if (t > startpos + length) startpos += length;
  else if (t < startpos - length) startpos -= length;
}

}  // namespace game
