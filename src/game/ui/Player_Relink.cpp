#include "game/ui/Player_Relink.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

void Player_Relink::onCreate() {
  Player = FindWithTag(Tags::Player);
  Relink(Player.get());
}

void Player_Relink::Relink(eng::Object* soldier) {
  if (!soldier) return;
  if (auto* movement = soldier->getComponent<PlayerMovement>())
    movement->mainCam = FindWithTag<eng::Camera>(Tags::MainCamera);
  eng::FollowCamera* follow = FindWithTag<eng::FollowCamera>(Tags::Follow_Camera);
  // Carried weapons hang inactive on his back too: every one of them, not only the one in hand.
  for (PlayerShoot* shoot : soldier->getComponentsInChildren<PlayerShoot>(true)) shoot->Follow_Camera = follow;
  if (auto* slots = soldier->getComponent<PickupManager>()) {
    slots->Gunlocker_C2D = FindWithTag(Tags::Gun_Locker);
    slots->Shop_C2D = FindWithTag(Tags::Shop);
  }
}

}  // namespace game
