#pragma once
// The pool of spent casings, large calibre (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooler_Large_Caliber final : public PoolMember<Object_Pooler_Large_Caliber, SingleTemplatePool, false> {};

}  // namespace game
