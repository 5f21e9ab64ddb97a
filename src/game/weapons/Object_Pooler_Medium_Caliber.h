#pragma once
// The pool of spent casings, medium calibre (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooler_Medium_Caliber final : public PoolMember<Object_Pooler_Medium_Caliber, SingleTemplatePool, false> {};

}  // namespace game
