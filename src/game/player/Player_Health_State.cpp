// What a dump shows of the soldier's health.
#include "engine/ui/ui_format.h"
#include "game/player/Player_Health.h"

namespace game {

void Player_Health::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("baseHealth", eng::ui_detail::num(baseHealth));
  out.emplace_back("currentHealth", eng::ui_detail::num(currentHealth));
}

}  // namespace game
