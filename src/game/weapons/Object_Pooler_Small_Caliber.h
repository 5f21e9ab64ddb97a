#pragma once
// The pool of spent casings, small calibre (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooler_Small_Caliber final : public PoolMember<Object_Pooler_Small_Caliber, SingleTemplatePool, false> {};

}  // namespace game
