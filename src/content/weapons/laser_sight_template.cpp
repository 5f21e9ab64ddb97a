// A laser sight put on a weapon's side rail outside the workshop (a test scene's rifle): the
// catalogue's laser attachment at the weapon's side-rail mount, switched on as the workshop does.
#include "content/weapons/weapon_content.h"

#include "engine/core/core.h"
#include "game/weapons/Laser.h"
#include "game/weapons/PlayerShoot.h"

namespace content::weapons {

game::Laser* fitLaserSight(eng::Object* weapon) {
  game::PlayerShoot* ps = weapon ? weapon->getComponent<game::PlayerShoot>() : nullptr;
  eng::Object* mount = weapon ? weapon->findChild(std::string("Mount_") + kRailSide) : nullptr;
  if (!ps || !mount) return nullptr;
  eng::Object* sight = eng::Templates::instantiate(kLaserSight, mount);
  game::Laser* laser = sight ? sight->getComponent<game::Laser>() : nullptr;
  if (!laser) return nullptr;
  sight->transform().setLocalPosition(eng::Vec3(0));
  laser->Fit(*ps);
  return laser;
}

}  // namespace content::weapons
