#pragma once
// A magazine for the weapon in slot 2 (pistol and sub-machine gun magazines).
#include "game/weapons/Magazine.h"

namespace game {

class Secondary_Magazine final : public Magazine {};

}  // namespace game
