#pragma once
// A magazine for the weapon in slot 1 (rifle magazines).
#include "game/weapons/Magazine.h"

namespace game {

class Primary_Magazine final : public Magazine {};

}  // namespace game
