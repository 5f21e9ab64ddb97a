#pragma once
// The pool of big wound effects on zombie limbs, also from grenades (rebuilds itself when a copy was destroyed).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooling_3 final : public PoolMember<Object_Pooling_3, TemplateListPool, true> {};

}  // namespace game
