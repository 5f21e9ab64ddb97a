#pragma once
// The pool of slice effects of melee strikes (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Slice_Pooler final : public PoolMember<Object_Slice_Pooler, SingleTemplatePool, false> {};

}  // namespace game
