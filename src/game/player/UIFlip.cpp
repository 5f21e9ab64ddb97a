/*
 * Copies the sign of the player's local x scale onto its own object in every update, so the two
 * mirrorings cancel out when the object hangs under the player.
 */
#include "game/player/UIFlip.h"

#include "engine/core/core.h"
#include "game/core/Roster.h"
#include "game/player/PlayerMovement.h"

namespace game {

void UIFlip::onCreate() { Player = FindWithTag(Tags::Player); }

void UIFlip::onStart() {
  if (eng::Object* p = Player.get()) Player_Movement = p->getComponent<PlayerMovement>();
}

void UIFlip::update() {
  eng::Object* p = Player.get();
  if (!p) return;
  // Only exactly -1 counts as mirrored; any other x scale selects the positive flip.
  if (p->transform().localScale().x != -1)
    Positive_Flip();
  else
    Negative_Flip();
}

void UIFlip::Positive_Flip() {
  eng::Vec3 s = transform().localScale();
  transform().setLocalScale(eng::Vec3(1, s.y, s.z));
}

void UIFlip::Negative_Flip() {
  eng::Vec3 s = transform().localScale();
  transform().setLocalScale(eng::Vec3(-1, s.y, s.z));
}

}  // namespace game
