// What a dump shows of the spare magazines.
#include "game/weapons/Magazine_Holder.h"

namespace game {

void Magazine_Holder::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("Magazine_Holder_Capacity", std::to_string(Magazine_Holder_Capacity));
  out.emplace_back("PM_Count", std::to_string(PM.size()));
  out.emplace_back("SM_Count", std::to_string(SM.size()));
}

}  // namespace game
