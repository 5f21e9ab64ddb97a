#pragma once
// The pool of spent shotgun shells (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooler_Shell_Caliber final : public PoolMember<Object_Pooler_Shell_Caliber, SingleTemplatePool, false> {};

}  // namespace game
