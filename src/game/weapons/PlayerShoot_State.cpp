// What a dump shows of the weapon component: the flags its fitted attachments set.
#include "engine/ui/ui_format.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

void PlayerShoot::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  using eng::ui_detail::flag;
  out.emplace_back("Suppressed", flag(Suppressed));
  out.emplace_back("Muzzled", flag(Muzzled));
  out.emplace_back("Optic", flag(Optic));
  out.emplace_back("Grip", flag(Grip));
  out.emplace_back("Muzzle", flag(Muzzle));
}

}  // namespace game
